// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/calcevent.h"

namespace {

using enum ActionId;
using enum KeyModifiers;
namespace VK = VirtualKey;

// The array size must equal the row count, which is 52 now: too many rows fail to compile, while
// too few would leave zero-filled rows (key 0, no modifier, acDig00). Each key and modifier pair
// appears once, so the first-match search finds the only row. Several keys share an action: C and
// Escape clear all, and the comma and period keys both type the decimal point.
constexpr std::array<KeyMapping, 52> kKeyMap{{
    // No modifier.
    {VK::Back, None, acXBkSp},
    {VK::Return, None, acEqual},
    {VK::Escape, None, acSamCA},
    {VK::Delete, None, acSamCE},
    {VK::Key0 + 0, None, acDig00},
    {VK::Key0 + 1, None, acDig01},
    {VK::Key0 + 2, None, acDig02},
    {VK::Key0 + 3, None, acDig03},
    {VK::Key0 + 4, None, acDig04},
    {VK::Key0 + 5, None, acDig05},
    {VK::Key0 + 6, None, acDig06},
    {VK::Key0 + 7, None, acDig07},
    {VK::Key0 + 8, None, acDig08},
    {VK::Key0 + 9, None, acDig09},
    {VK::C, None, acSamCA},
    {VK::E, None, acXSciE},
    {VK::R, None, acUpInv},
    {VK::Numpad0 + 0, None, acDig00},
    {VK::Numpad0 + 1, None, acDig01},
    {VK::Numpad0 + 2, None, acDig02},
    {VK::Numpad0 + 3, None, acDig03},
    {VK::Numpad0 + 4, None, acDig04},
    {VK::Numpad0 + 5, None, acDig05},
    {VK::Numpad0 + 6, None, acDig06},
    {VK::Numpad0 + 7, None, acDig07},
    {VK::Numpad0 + 8, None, acDig08},
    {VK::Numpad0 + 9, None, acDig09},
    {VK::Multiply, None, acBpMul},
    {VK::Add, None, acBpAdd},
    {VK::Subtract, None, acBpSub},
    {VK::Decimal, None, acXDPnt},
    {VK::Divide, None, acBpDiv},
    {VK::F2, None, acUpSqt},
    {VK::F3, None, acUpInv},
    {VK::F4, None, acSamMC},
    {VK::F5, None, acXMemR},
    {VK::F6, None, acSamMS},
    {VK::F7, None, acSamMP},
    {VK::F8, None, acSamMM},
    {VK::F9, None, acUpRev},
    {VK::OemPlus, None, acEqual},
    {VK::OemComma, None, acXDPnt},
    {VK::OemMinus, None, acBpSub},
    {VK::OemPeriod, None, acXDPnt},
    {VK::Oem2, None, acBpDiv},
    // Shift alone: the characters above the keys on a US layout.
    {VK::Key0 + 2, Shift, acUpSqt},  // @
    {VK::Key0 + 5, Shift, acXPcnt},  // %
    {VK::Key0 + 6, Shift, acBpPow},  // ^
    {VK::Key0 + 8, Shift, acBpMul},  // *
    {VK::C, Shift, acSamCA},
    {VK::E, Shift, acXSciE},
    {VK::OemPlus, Shift, acBpAdd},  // +
}};

// Ctrl rows are kept apart and appended after the others by joined().
constexpr std::array<KeyMapping, 6> kCtrlMap{{
    {VK::H, Ctrl, acXBkSp},
    {VK::L, Ctrl, acSamMC},
    {VK::M, Ctrl, acSamMS},
    {VK::P, Ctrl, acSamMP},
    {VK::R, Ctrl, acXMemR},
    {VK::T, Ctrl, acConvert},
}};

// Copies kKeyMap and then kCtrlMap into one array of 58 rows at compile time, keeping that order.
constexpr auto joined() {
  std::array<KeyMapping, kKeyMap.size() + kCtrlMap.size()> all{};
  std::size_t i = 0;
  for (const auto& row : kKeyMap) all[i++] = row;
  for (const auto& row : kCtrlMap) all[i++] = row;
  return all;
}

constexpr auto kAllRows = joined();

// Every name is lower case because virtualKeyByName lowercases its input before comparing;
// "numenter" gives the same code as "enter".
constexpr std::array<std::pair<std::string_view, int>, 30> kNamedKeys{{
    {"backspace", VK::Back},
    {"back", VK::Back},
    {"tab", VK::Tab},
    {"enter", VK::Return},
    {"return", VK::Return},
    {"numenter", VK::Return},
    {"esc", VK::Escape},
    {"escape", VK::Escape},
    {"space", VK::Space},
    {"left", VK::Left},
    {"up", VK::Up},
    {"right", VK::Right},
    {"down", VK::Down},
    {"delete", VK::Delete},
    {"del", VK::Delete},
    {"num*", VK::Multiply},
    {"num+", VK::Add},
    {"num-", VK::Subtract},
    {"num.", VK::Decimal},
    {"num/", VK::Divide},
    {"=", VK::OemPlus},
    {",", VK::OemComma},
    {"-", VK::OemMinus},
    {".", VK::OemPeriod},
    {"/", VK::Oem2},
    {"oemplus", VK::OemPlus},
    {"oemcomma", VK::OemComma},
    {"oemminus", VK::OemMinus},
    {"oemperiod", VK::OemPeriod},
    {"oem2", VK::Oem2},
}};

// The whole text must parse: "187" gives 187, but "18x" stops early and gives nothing. from_chars
// accepts a leading minus, so "-5" gives -5 and callers must check the range.
std::optional<int> decimal(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::span<const KeyMapping> keyMap() { return kAllRows; }

// Linear search with an exact modifier match: Shift with Key0+5 gives acXPcnt, but Ctrl or Other
// with that key gives nothing.
std::optional<ActionId> mapKey(int virtualKey, KeyModifiers modifiers) {
  for (const KeyMapping& row : kAllRows)
    if (row.virtualKey == virtualKey && row.modifiers == modifiers) return row.action;
  return std::nullopt;
}

std::optional<int> virtualKeyByName(std::string_view name) {
  // Over-long names are rejected before any copy is made.
  if (name.empty() || name.size() > 16) return std::nullopt;
  std::string lower;
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));

  // Single characters are tried first, so "f" is the letter key F and "1" is the main-block 1,
  // never code 1.
  if (lower.size() == 1) {
    const char c = lower[0];
    if (c >= '0' && c <= '9') return VK::Key0 + (c - '0');
    if (c >= 'a' && c <= 'z') return VK::A + (c - 'a');
  }
  for (const auto& [named, code] : kNamedKeys)
    if (lower == named) return code;
  // Any "f" plus a digit ends here: "f5" gives F1 + 4, while "f0" or "f13" gives nothing and never
  // reaches the numeric-code rule.
  if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
    const auto n = decimal(std::string_view(lower).substr(1));
    if (n && *n >= 1 && *n <= 12) return VK::F1 + *n - 1;
    return std::nullopt;
  }
  // "num7" gives Numpad0 + 7; "num*" and the other keypad signs were already found in the named
  // table.
  if (lower.size() == 4 && lower.starts_with("num") && lower[3] >= '0' && lower[3] <= '9')
    return VK::Numpad0 + (lower[3] - '0');
  // Only two or three characters: "1000" is refused, and "255" or "-5" parse but fall outside 1 to
  // 254.
  if (lower.size() >= 2 && lower.size() <= 3) {
    const auto code = decimal(lower);
    if (code && *code >= 1 && *code <= 254) return *code;
  }
  return std::nullopt;
}

namespace {

// A press of the key that came up last, at that release's time or within the
// gap; unknown times (0) and unknown keys (0) never qualify.
bool followsItsRelease(int virtualKey, std::uint64_t timeMs, int upKey, std::uint64_t upTimeMs) {
  // The order test keeps the unsigned subtraction from wrapping. With a release at 1000 ms, a
  // press at 1004 or 1005 is a repeat, and one at 1006 is not.
  return virtualKey != 0 && virtualKey == upKey && timeMs != 0 && upTimeMs != 0 &&
         timeMs >= upTimeMs && timeMs - upTimeMs <= KeyFilter::kRepeatGapMs;
}

}  // namespace

bool skipsThousandsKey(int virtualKey, const RegionalSettings& regional,
                       std::int32_t machineState) {
  const std::string_view key = virtualKey == VK::OemComma    ? ","
                               : virtualKey == VK::OemPeriod ? "."
                                                             : "";
  // With thousands "," and decimal ".", the comma key can be skipped, while the period key returns
  // false here.
  if (key.empty() || regional.thousandsSeparator != key) return false;
  // A region whose decimal separator is the same character gives no choice.
  if (regional.decimalSeparator == key) return false;
  // In csEntry the key is skipped; in every other state it stays the decimal point.
  return machineState == csEntry;
}

bool RepeatedPresses::keyDown(int virtualKey, KeyPress press, std::uint64_t timeMs) {
  const bool repeat =
      press == KeyPress::AutoRepeat || followsItsRelease(virtualKey, timeMs, m_upKey, m_upTimeMs);
  // A new press forgets the release, so no later press can count as continuing it.
  if (!repeat) m_upKey = 0;
  return repeat;
}

// Marked releases are ignored so they do not move the recorded release time.
void RepeatedPresses::keyUp(int virtualKey, KeyPress press, std::uint64_t timeMs) {
  if (press == KeyPress::AutoRepeat) return;
  m_upKey = virtualKey;
  m_upTimeMs = timeMs;
}

KeyDownOutcome KeyFilter::keyDown(int virtualKey, KeyModifiers modifiers, KeyPress press,
                                  std::uint64_t timeMs) {
  const bool repeat = press == KeyPress::AutoRepeat ||
                      followsItsRelease(virtualKey, timeMs, m_lastUp.virtualKey, m_lastUp.timeMs);
  // The key held down before this press: a repeat continues the hold that its
  // own release seemed to end.
  const int held = repeat && virtualKey == m_lastUp.virtualKey ? m_lastUp.heldKey : m_lastKey;
  // Only a new press clears the recorded release and the after-dialog flag; a repeat keeps both.
  if (!repeat) {
    // A new press: no later press continues an earlier release.
    m_lastUp = {};
    m_afterDialog = false;
  }
  const auto action = mapKey(virtualKey, modifiers);
  // A key outside the map goes on to the focused control (arrow keys move the
  // tape's selection) and to the window.
  if (!action) return {false, std::nullopt};
  const bool repeats = virtualKey == VK::Back ||
                       (virtualKey >= VK::Key0 && virtualKey <= VK::Key9) ||
                       (virtualKey >= VK::Numpad0 && virtualKey <= VK::Numpad9);
  if (repeat) {
    // A held key that does not repeat, or the stray repeat of a key that went
    // down where this filter did not see it.
    if (!repeats || held != virtualKey) return {true, std::nullopt};
    // Recording the key lets its next unmarked release store it as heldKey for the press that
    // follows.
    m_lastKey = virtualKey;
    return {true, action};
  }
  // No key-up since this key was last handled: it is held down and repeating.
  if (virtualKey == m_lastKey && !repeats) return {true, std::nullopt};
  m_lastKey = virtualKey;
  return {true, action};
}

void KeyFilter::keyUp(int virtualKey, KeyPress press, std::uint64_t timeMs) {
  if (press == KeyPress::AutoRepeat) return;
  // Stores m_lastKey as heldKey before zeroing it. For example, 5 down, then 5 up at t, then 5
  // down at t gives a repeat whose held key is 5, so it runs.
  m_lastUp = {virtualKey, timeMs, m_lastKey};
  m_lastKey = 0;
}

void KeyFilter::dialogClosed() {
  // Zeroing both records makes any repeat of a key held through the dialog find held 0 and be
  // dropped.
  m_lastKey = 0;
  m_lastUp = {};
  m_afterDialog = true;
}
