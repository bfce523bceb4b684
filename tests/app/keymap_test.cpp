// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keymap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using enum ActionId;
using enum KeyModifiers;
namespace VK = VirtualKey;

// One expected row of the key map: a key code with one modifier state and the action it must run.
struct MapRow {
  const char* key;  // how the row reads: the key as on a US layout, with its modifier
  int virtualKey;
  KeyModifiers modifiers;
  // Compared by name in EveryRowMapsToItsAction and by value in HasNoOtherRows.
  ActionId action;
};

// Every row of the key map, in the order of its three parts. The codes stand
// here as numbers, so that this table also pins the values of VirtualKey.
const std::vector<MapRow> kExpectedMap = {
    {"Backspace", 8, None, acXBkSp},
    {"Enter", 13, None, acEqual},
    {"Esc", 27, None, acSamCA},
    {"Delete", 46, None, acSamCE},
    {"0", 48, None, acDig00},
    {"1", 49, None, acDig01},
    {"2", 50, None, acDig02},
    {"3", 51, None, acDig03},
    {"4", 52, None, acDig04},
    {"5", 53, None, acDig05},
    {"6", 54, None, acDig06},
    {"7", 55, None, acDig07},
    {"8", 56, None, acDig08},
    {"9", 57, None, acDig09},
    {"C", 67, None, acSamCA},
    {"E", 69, None, acXSciE},
    {"R", 82, None, acUpInv},
    {"keypad 0", 96, None, acDig00},
    {"keypad 1", 97, None, acDig01},
    {"keypad 2", 98, None, acDig02},
    {"keypad 3", 99, None, acDig03},
    {"keypad 4", 100, None, acDig04},
    {"keypad 5", 101, None, acDig05},
    {"keypad 6", 102, None, acDig06},
    {"keypad 7", 103, None, acDig07},
    {"keypad 8", 104, None, acDig08},
    {"keypad 9", 105, None, acDig09},
    {"keypad *", 106, None, acBpMul},
    {"keypad +", 107, None, acBpAdd},
    {"keypad -", 109, None, acBpSub},
    {"keypad .", 110, None, acXDPnt},
    {"keypad /", 111, None, acBpDiv},
    {"F2", 113, None, acUpSqt},
    {"F3", 114, None, acUpInv},
    {"F4", 115, None, acSamMC},
    {"F5", 116, None, acXMemR},
    {"F6", 117, None, acSamMS},
    {"F7", 118, None, acSamMP},
    {"F8", 119, None, acSamMM},
    {"F9", 120, None, acUpRev},
    {"=", 187, None, acEqual},
    {",", 188, None, acXDPnt},
    {"-", 189, None, acBpSub},
    {".", 190, None, acXDPnt},
    {"/", 191, None, acBpDiv},
    {"@ (Shift+2)", 50, Shift, acUpSqt},
    {"% (Shift+5)", 53, Shift, acXPcnt},
    {"^ (Shift+6)", 54, Shift, acBpPow},
    {"* (Shift+8)", 56, Shift, acBpMul},
    {"Shift+C", 67, Shift, acSamCA},
    {"Shift+E", 69, Shift, acXSciE},
    {"+ (Shift+=)", 187, Shift, acBpAdd},
    {"Ctrl+H", 72, Ctrl, acXBkSp},
    {"Ctrl+L", 76, Ctrl, acSamMC},
    {"Ctrl+M", 77, Ctrl, acSamMS},
    {"Ctrl+P", 80, Ctrl, acSamMP},
    {"Ctrl+R", 82, Ctrl, acXMemR},
    {"Ctrl+T", 84, Ctrl, acConvert},
};

// Every table row must map: mapKey, given the row's code and modifiers, returns an action, and
// ASSERT stops at the first row that maps to nothing.
TEST(KeyMap, EveryRowMapsToItsAction) {
  for (const MapRow& row : kExpectedMap) {
    SCOPED_TRACE(row.key);
    const auto action = mapKey(row.virtualKey, row.modifiers);
    ASSERT_TRUE(action.has_value());
    // The expected and the found actions are compared through their actionInfo names.
    EXPECT_EQ(actionInfo(*action).name, actionInfo(row.action).name);
  }
}

TEST(KeyMap, HasNoOtherRows) {
  // With equal sizes and every map entry found in the table, the map can hold no row that the
  // table lacks.
  ASSERT_EQ(keyMap().size(), kExpectedMap.size());
  for (const KeyMapping& mapping : keyMap()) {
    const bool listed =
        std::any_of(kExpectedMap.begin(), kExpectedMap.end(), [&](const MapRow& row) {
          return row.virtualKey == mapping.virtualKey && row.modifiers == mapping.modifiers &&
                 row.action == mapping.action;
        });
    // A failure prints the code and the modifiers as numbers.
    EXPECT_TRUE(listed) << "key " << mapping.virtualKey << " modifiers " << int(mapping.modifiers);
  }
}

// Keys and modifier states absent from the map; as the row names read, Other covers states such as
// Alt or Ctrl+Shift, and the keys named for commands or for moving the tape's selection must map
// to nothing here, as must code 0 and a negative code.
TEST(KeyMap, KeysAndModifierStatesThatMapToNothing) {
  const struct {
    const char* key;
    int virtualKey;
    KeyModifiers modifiers;
  } unmapped[] = {
      {"Alt+E", VK::E, Other},
      {"Ctrl+5", VK::Key0 + 5, Ctrl},
      {"Shift+0", VK::Key0, Shift},
      {"Ctrl+Shift+C (the Copy result command)", VK::C, Other},
      {"Ctrl+C (the Copy command)", VK::C, Ctrl},
      {"V (the Tape visible command)", VK::V, None},
      {"F1 (the Help command)", VK::F1, None},
      {"F10", VK::F9 + 1, None},
      {"Shift+F9", VK::F9, Shift},
      {"Shift+keypad 5", VK::Numpad0 + 5, Shift},
      {"keypad separator", VK::Separator, None},
      {"Up (moves the tape's selection)", VK::Up, None},
      {"Shift+- (underscore)", VK::OemMinus, Shift},
      {"Ctrl+Enter", VK::Return, Ctrl},
      {"A", VK::A, None},
      {"Shift+R", VK::R, Shift},
      {"Ctrl+E", VK::E, Ctrl},
      {"Ctrl+T with Alt", VK::T, Other},
      {"code 0", 0, None},
      {"a negative code", -13, None},
  };
  // mapKey answers nullopt, not an error, for each of them.
  for (const auto& row : unmapped)
    EXPECT_EQ(mapKey(row.virtualKey, row.modifiers), std::nullopt) << row.key;
}

// virtualKeyByName ignores case (f2, return, num*); F13 and F0 give nothing. A one-digit name is
// the digit key, so 5 gives 53, while longer numbers are codes taken as written: 13 gives 13 and
// 254 is accepted, but 255 is not. The names 0000, -5, +, F9x and Num10 give nothing.
TEST(KeyMap, KeyNames) {
  const struct {
    const char* name;
    std::optional<int> code;
  } rows[] = {
      {"F9", 120},
      {"f2", 113},
      {"F12", 123},
      {"F13", std::nullopt},
      {"F0", std::nullopt},
      {"Enter", 13},
      {"return", 13},
      {"NumEnter", 13},
      {"Esc", 27},
      {"Backspace", 8},
      {"Delete", 46},
      {"A", 65},
      {"c", 67},
      {"5", 53},
      {"Num5", 101},
      {"num*", 106},
      {"Num.", 110},
      {"=", 187},
      {",", 188},
      {"-", 189},
      {".", 190},
      {"/", 191},
      {"187", 187},
      {"13", 13},
      {"254", 254},
      {"255", std::nullopt},
      {"0000", std::nullopt},
      {"", std::nullopt},
      {"Up", 38},
      {"Space", 32},
      {"NoSuchKey", std::nullopt},
      {"+", std::nullopt},
      {"F9x", std::nullopt},
      {"Num10", std::nullopt},
      {"-5", std::nullopt},
  };
  // The names agree with the map's numbers: Num5 gives 101, the keypad 5 of the table, and
  // NumEnter gives the same 13 as Enter.
  for (const auto& row : rows)
    EXPECT_EQ(virtualKeyByName(row.name), row.code) << '"' << row.name << '"';
}

// One step of a key sequence: a key-down, a key-up (each with the platform's
// mark and time, 0 when unknown) or the closing of a modal dialog.
struct Step {
  // The kind decides which filter call the step makes; a DialogClosed step uses none of the other
  // fields.
  enum Kind { Down, Up, DialogClosed } kind;
  int virtualKey = 0;
  KeyModifiers modifiers = None;
  // Real by default, so a step is an unmarked event unless it says otherwise.
  KeyPress press = KeyPress::Real;
  std::uint64_t timeMs = 0;
};

Step down(int key, KeyModifiers modifiers = None, KeyPress press = KeyPress::Real,
          std::uint64_t timeMs = 0) {
  return {Step::Down, key, modifiers, press, timeMs};
}
// downAt puts the time before the mark, for timed presses without modifiers.
Step downAt(int key, std::uint64_t timeMs, KeyPress press = KeyPress::Real) {
  return {Step::Down, key, None, press, timeMs};
}
// A key-up carries no modifiers, matching the arguments of keyUp.
Step up(int key, std::uint64_t timeMs = 0, KeyPress press = KeyPress::Real) {
  return {Step::Up, key, None, press, timeMs};
}
// Only the kind is set; the other fields keep their defaults.
const Step dialogClosed{Step::DialogClosed};
// A press or release that the platform marks as an auto-repeat.
constexpr KeyPress marked = KeyPress::AutoRepeat;

struct FilterCase {
  const char* name;
  std::vector<Step> steps;
  // Per key-down: "run NAME", "handled" (swallowed) or "passed on"; per key-up:
  // "up"; per dialog: "dialog".
  std::vector<std::string> expected;
};

// An action to run takes precedence over the handled flag; a key-down that neither runs nor is
// handled is passed on.
std::string describe(const KeyDownOutcome& outcome) {
  if (outcome.run) return "run " + std::string(actionInfo(*outcome.run).name);
  return outcome.handled ? "handled" : "passed on";
}

void expectSequences(std::span<const FilterCase> cases) {
  for (const FilterCase& row : cases) {
    SCOPED_TRACE(row.name);
    // A fresh filter for each case, so no held key or dialog state carries over from one case to
    // the next.
    KeyFilter filter;
    std::vector<std::string> seen;
    for (const Step& step : row.steps) {
      switch (step.kind) {
        case Step::Up:
          filter.keyUp(step.virtualKey, step.press, step.timeMs);
          // Any real key-up, of whichever key, must clear lastKey; after a marked release lastKey
          // is not checked.
          if (step.press == KeyPress::Real) {
            EXPECT_EQ(filter.lastKey(), 0);
          }
          seen.push_back("up");
          break;
        case Step::DialogClosed:
          // Closing a dialog must clear lastKey and set afterDialog, whatever came before in the
          // case.
          filter.dialogClosed();
          EXPECT_EQ(filter.lastKey(), 0);
          EXPECT_TRUE(filter.afterDialog());
          seen.push_back("dialog");
          break;
        case Step::Down:
          seen.push_back(
              describe(filter.keyDown(step.virtualKey, step.modifiers, step.press, step.timeMs)));
          break;
      }
    }
    EXPECT_EQ(seen, row.expected);
  }
}

// Digits, keypad digits and the Backspace key run on every key-down while held; other keys run
// once, and later key-downs are handled without running until a key-up ends the hold. Ctrl+H runs
// Backspace's action, yet does not repeat.
TEST(KeyFilter, Sequences) {
  const int five = VK::Key0 + 5;
  // With times, a press of the same key up to 5 ms after its release is a repeat: 1505 - 1500 = 5
  // counts as held, while 1506 runs again. A release of another key, or steps without times, end
  // the hold, and a key outside the map passes on without ending it.
  const FilterCase cases[] = {
      {"a held digit repeats",
       {down(five), down(five), down(five), down(five), down(five), up(five)},
       {"run acDig05", "run acDig05", "run acDig05", "run acDig05", "run acDig05", "up"}},
      {"a held keypad digit repeats",
       {down(VK::Numpad0 + 7), down(VK::Numpad0 + 7)},
       {"run acDig07", "run acDig07"}},
      {"a held + does not repeat",
       {down(VK::OemPlus, Shift), down(VK::OemPlus, Shift), down(VK::OemPlus, Shift)},
       {"run acBpAdd", "handled", "handled"}},
      {"a held keypad + does not repeat",
       {down(VK::Add), down(VK::Add)},
       {"run acBpAdd", "handled"}},
      {"a held Backspace repeats",
       {down(VK::Back), down(VK::Back), down(VK::Back)},
       {"run acXBkSp", "run acXBkSp", "run acXBkSp"}},
      {"Ctrl+H is Backspace but its key does not repeat",
       {down(VK::H, Ctrl), down(VK::H, Ctrl)},
       {"run acXBkSp", "handled"}},
      {"a key-up ends the hold",
       {down(VK::OemPlus, Shift), up(VK::OemPlus), down(VK::OemPlus, Shift)},
       {"run acBpAdd", "up", "run acBpAdd"}},
      {"a second key while one is held is handled, and one key-up releases both",
       {down(VK::Add), down(five), down(VK::Add), down(VK::Add), up(five), down(VK::Add)},
       {"run acBpAdd", "run acDig05", "run acBpAdd", "handled", "up", "run acBpAdd"}},
      {"a key outside the map passes on and leaves the held key",
       {down(VK::Add), down(VK::Up), down(VK::Add)},
       {"run acBpAdd", "passed on", "handled"}},
      {"Ctrl+T is the Convert key and does not repeat",
       {down(VK::T, Ctrl), down(VK::T, Ctrl)},
       {"run acConvert", "handled"}},
      // Times: a press at its own release's time is X's unmarked repeat.
      {"a press at the time of its own release is a repeat",
       {downAt(VK::Return, 1000), up(VK::Return, 1500), downAt(VK::Return, 1500)},
       {"run acEqual", "up", "handled"}},
      {"a press within the repeat gap of its release is a repeat",
       {downAt(VK::Delete, 1000), up(VK::Delete, 1500), downAt(VK::Delete, 1505)},
       {"run acSamCE", "up", "handled"}},
      {"a press later than the gap is a new press",
       {downAt(VK::Return, 1000), up(VK::Return, 1500), downAt(VK::Return, 1506)},
       {"run acEqual", "up", "run acEqual"}},
      {"an unmarked repeat of a digit still types it",
       {downAt(five, 1000), up(five, 1500), downAt(five, 1500)},
       {"run acDig05", "up", "run acDig05"}},
      {"another key's release at the same time makes no repeat",
       {downAt(VK::Add, 1000), up(five, 1500), downAt(VK::Add, 1500)},
       {"run acBpAdd", "up", "run acBpAdd"}},
      {"without times a release ends the hold",
       {down(VK::Return), up(VK::Return), down(VK::Return)},
       {"run acEqual", "up", "run acEqual"}},
  };
  expectSequences(cases);
}

// What reaches the main window around a modal dialog under X: the key that
// closes the dialog goes down in the dialog; its release, and the repeats of it
// while it is held, may come to the window. No press the user makes after the
// dialog closed is swallowed.
TEST(KeyFilter, AfterADialog) {
  const int one = VK::Key0 + 1;
  const int five = VK::Key0 + 5;
  // In the held-Enter case, the presses at 1500 and 1533 are repeats, either marked or at their
  // release's time, and are swallowed; the real release at 1560 ends the hold, so Enter at 1800
  // runs. A press with time 0 has nothing to repeat and runs. A key held before the dialog is not
  // held after it, so Enter at 900 runs again.
  const FilterCase cases[] = {
      {"Enter closes the dialog, its release comes to the window, then a digit",
       {dialogClosed, up(VK::Return, 1000), downAt(one, 1150), up(one, 1230)},
       {"dialog", "up", "run acDig01", "up"}},
      {"Enter's release goes to the dialog too, then a digit",
       {dialogClosed, downAt(one, 1150)},
       {"dialog", "run acDig01"}},
      {"Escape closes the dialog, then a digit",
       {dialogClosed, up(VK::Escape, 1000), downAt(five, 1100)},
       {"dialog", "up", "run acDig05"}},
      {"no time known (a typed key command): the first key runs",
       {dialogClosed, down(VK::Add), up(VK::Add)},
       {"dialog", "run acBpAdd", "up"}},
      {"a held Enter's repeats, marked, then a new Enter",
       {dialogClosed, up(VK::Return, 1500, marked), downAt(VK::Return, 1500, marked),
        up(VK::Return, 1533, marked), downAt(VK::Return, 1533, marked), up(VK::Return, 1560),
        downAt(VK::Return, 1800)},
       {"dialog", "up", "handled", "up", "handled", "up", "run acEqual"}},
      {"a held Enter's repeats, unmarked at the release's time",
       {dialogClosed, up(VK::Return, 1500), downAt(VK::Return, 1500), up(VK::Return, 1533),
        downAt(VK::Return, 1534), up(VK::Return, 1560), downAt(one, 1700)},
       {"dialog", "up", "handled", "up", "handled", "up", "run acDig01"}},
      {"a marked repeat with no release before it",
       {dialogClosed, downAt(VK::Return, 1500, marked), downAt(VK::Return, 1533, marked),
        up(VK::Return, 1560), downAt(VK::Return, 1700)},
       {"dialog", "handled", "handled", "up", "run acEqual"}},
      {"a digit held in the dialog while a click closed it: its repeats are strays",
       {dialogClosed, downAt(five, 1500, marked), up(five, 1533), downAt(five, 1533),
        up(five, 1560), downAt(five, 1700)},
       {"dialog", "handled", "up", "handled", "up", "run acDig05"}},
      {"Backspace held in the dialog deletes nothing after it",
       {dialogClosed, downAt(VK::Back, 1500, marked), downAt(VK::Back, 1533, marked)},
       {"dialog", "handled", "handled"}},
      {"a key whose action opened a message box is not held after it",
       {downAt(VK::Return, 100), dialogClosed, downAt(VK::Return, 900)},
       {"run acEqual", "dialog", "run acEqual"}},
      {"a shortcut that opened the dialog (450+, note, Enter, 1250+)",
       {downAt(VK::Key0 + 4, 10), up(VK::Key0 + 4, 60), downAt(five, 110), up(five, 160),
        downAt(VK::Key0, 210), up(VK::Key0, 260), down(VK::OemPlus, Shift, KeyPress::Real, 310),
        up(VK::OemPlus, 360), dialogClosed, up(VK::Return, 2000), downAt(one, 2100), up(one, 2150),
        downAt(VK::Key0 + 2, 2200)},
       {"run acDig04", "up", "run acDig05", "up", "run acDig00", "up", "run acBpAdd", "up",
        "dialog", "up", "run acDig01", "up", "run acDig02"}},
  };
  expectSequences(cases);
}

TEST(KeyFilter, AfterADialogEndsWithTheNextRealPress) {
  // The release at 1000 and the unmarked press at the same 1000 form a repeat, so the filter stays
  // after the dialog; the Up press at 1200 is a new press and ends that state, although Up is not
  // in the map.
  KeyFilter filter;
  EXPECT_FALSE(filter.afterDialog());
  filter.dialogClosed();
  filter.keyUp(VK::Return, KeyPress::Real, 1000);
  filter.keyDown(VK::Return, None, KeyPress::Real, 1000);
  EXPECT_TRUE(filter.afterDialog()) << "a stray repeat is no new press";
  filter.keyDown(VK::Up, None, KeyPress::Real, 1200);
  EXPECT_FALSE(filter.afterDialog()) << "any real press, mapped or not";
}

TEST(KeyFilter, LastKeyIsTheKeyTheMapHandled) {
  KeyFilter filter;
  // Add is in the map, so the filter handles it and keeps it as lastKey; Up passes on and leaves
  // lastKey unchanged.
  filter.keyDown(VK::Add, None);
  EXPECT_EQ(filter.lastKey(), VK::Add);
  filter.keyDown(VK::Up, None);
  EXPECT_EQ(filter.lastKey(), VK::Add) << "an unmapped key is not handled";
  filter.dialogClosed();
  EXPECT_EQ(filter.lastKey(), 0) << "the dialog took the key's release";
}

// What X sends while a key is held: the first press, then release-press
// pairs, the presses marked as auto-repeats and the releases marked or not;
// about one pair in five comes unmarked, release and press at one time.
TEST(KeyFilter, HeldKeysUnderX) {
  struct Event {
    bool up;
    KeyPress press;
    std::uint64_t timeMs;
  };
  // For a repeating key, six presses run: 1000, the marked 1500 and 1533, the unmarked 1566 at its
  // release's time, 1602 two ms after its release, and the marked 1633. For any other key, every
  // press but the first is taken as a repeat, so only 1000 runs.
  const std::vector<Event> held = {
      {false, KeyPress::Real, 1000},        // the key goes down
      {true, KeyPress::Real, 1500},         // an unmarked release ...
      {false, KeyPress::AutoRepeat, 1500},  // ... and a marked press
      {true, KeyPress::AutoRepeat, 1533},   // a marked pair
      {false, KeyPress::AutoRepeat, 1533},  //
      {true, KeyPress::Real, 1566},         // an unmarked pair at one time
      {false, KeyPress::Real, 1566},        //
      {true, KeyPress::Real, 1600},         // an unmarked pair 2 ms apart
      {false, KeyPress::Real, 1602},        //
      {true, KeyPress::Real, 1633},         // an unmarked release, a marked press
      {false, KeyPress::AutoRepeat, 1633},  //
      {true, KeyPress::Real, 1650},         // the key comes up
  };
  struct Row {
    const char* name;
    int virtualKey;
    KeyModifiers modifiers;
    int runs;  // how many times a key held as above runs its action
  };
  // Each key from the map that does not repeat runs once; digits, keypad digits and Backspace run
  // on all six presses.
  const Row rows[] = {
      {"Enter", VK::Return, None, 1},
      {"M+ (F7)", VK::F7, None, 1},
      {"MS (F6)", VK::F6, None, 1},
      {"sign (F9)", VK::F9, None, 1},
      {"R", VK::R, None, 1},
      {"Delete", VK::Delete, None, 1},
      {"+", VK::OemPlus, Shift, 1},
      {"keypad +", VK::Add, None, 1},
      {"a digit repeats", VK::Key0 + 4, None, 6},
      {"a keypad digit repeats", VK::Numpad0 + 2, None, 6},
      {"Backspace repeats", VK::Back, None, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each key must be in the map; otherwise the test would fail only later, as a wrong run count.
    ASSERT_TRUE(mapKey(row.virtualKey, row.modifiers).has_value());
    KeyFilter filter;
    int runs = 0;
    for (const Event& event : held) {
      if (event.up) {
        // Releases go to the same key, with the event's own mark and time.
        filter.keyUp(row.virtualKey, event.press, event.timeMs);
        continue;
      }
      if (filter.keyDown(row.virtualKey, row.modifiers, event.press, event.timeMs).run) ++runs;
    }
    EXPECT_EQ(runs, row.runs);
    // The real release ended the hold: the next press runs again.
    EXPECT_TRUE(
        filter.keyDown(row.virtualKey, row.modifiers, KeyPress::Real, 1800).run.has_value());
  }
}

}  // namespace

namespace {

// The main block's "," and "." keys under the region's separators.
TEST(ThousandsKey, SkippedOnlyInTheIntegerPartWhereItIsTheSeparator) {
  // Each region is written as decimal separator then thousands separator, as the en_US and de_DE
  // pairs read.
  const RegionalSettings enUS{".", ","};
  const RegionalSettings deDE{",", "."};
  const RegionalSettings deCH{".", "'"};
  const RegionalSettings frFR{",", "\u202F"};  // a narrow no-break space
  const RegionalSettings blank{",", " "};
  const RegionalSettings none{".", ""};
  struct Row {
    const char* name;
    RegionalSettings regional;
    int virtualKey;
    std::int32_t state;
    bool skipped;
  };
  // A key is skipped only when it is the main-block , or . whose character is the thousands
  // separator and the state is csEntry, the integer part: en_US , while typing a number is
  // skipped, but the same key in csFraction, csExponent, csOperator or csResult is not. The keypad
  // decimal key is never skipped, and separators other than , and . (an apostrophe, a space, or
  // none) skip neither key.
  const Row rows[] = {
      {"en_US , typing a number", enUS, VK::OemComma, csEntry, true},
      {"en_US . typing a number", enUS, VK::OemPeriod, csEntry, false},
      {"en_US keypad decimal", enUS, VK::Decimal, csEntry, false},
      {"en_US , after the decimal point", enUS, VK::OemComma, csFraction, false},
      {"en_US , in the exponent", enUS, VK::OemComma, csExponent, false},
      {"en_US , after an operator", enUS, VK::OemComma, csOperator, false},
      {"en_US , after a total", enUS, VK::OemComma, csResult, false},
      {"de_DE . typing a number", deDE, VK::OemPeriod, csEntry, true},
      {"de_DE , typing a number", deDE, VK::OemComma, csEntry, false},
      {"de_DE keypad decimal", deDE, VK::Decimal, csEntry, false},
      {"de_CH apostrophe: ,", deCH, VK::OemComma, csEntry, false},
      {"de_CH apostrophe: .", deCH, VK::OemPeriod, csEntry, false},
      {"fr_FR blank: ,", frFR, VK::OemComma, csEntry, false},
      {"fr_FR blank: .", frFR, VK::OemPeriod, csEntry, false},
      {"a blank: .", blank, VK::OemPeriod, csEntry, false},
      {"no separator: ,", none, VK::OemComma, csEntry, false},
      {"a digit is never skipped", enUS, VK::Key0 + 1, csEntry, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(skipsThousandsKey(row.virtualKey, row.regional, row.state), row.skipped) << row.name;
}

TEST(RepeatedPresses, TellsAHeldKeysRepeatsFromNewPresses) {
  // The code of the N key: the offset from A, 13, added to VK::A, which KeyNames shows as 65,
  // gives 78.
  const int n = VK::A + ('N' - 'A');
  struct Event {
    bool up;
    int virtualKey;
    KeyPress press;
    std::uint64_t timeMs;
    bool repeat;  // for a press: whether it repeats a held key
  };
  // Ctrl+N held: X's release-press pairs, marked or not; then Ctrl+Delete.
  const Event events[] = {
      {false, n, KeyPress::Real, 1000, false},
      {true, n, KeyPress::AutoRepeat, 1500, false},
      {false, n, KeyPress::AutoRepeat, 1500, true},
      {true, n, KeyPress::Real, 1533, false},
      {false, n, KeyPress::Real, 1533, true},
      {true, n, KeyPress::Real, 1566, false},
      {false, n, KeyPress::Real, 1570, true},
      {true, n, KeyPress::Real, 1600, false},
      {false, n, KeyPress::Real, 1606, false},  // later than the gap: a new press
      {true, n, KeyPress::Real, 1700, false},
      {false, VK::Delete, KeyPress::Real, 1700, false},  // another key at the same time
      {true, VK::Delete, KeyPress::Real, 2000, false},
      {false, VK::Delete, KeyPress::Real, 2000, true},
      {true, VK::Delete, KeyPress::Real, 0, false},  // times unknown
      {false, VK::Delete, KeyPress::Real, 0, false},
      {false, 0, KeyPress::Real, 3000, false},
      {true, 0, KeyPress::Real, 3100, false},
      {false, 0, KeyPress::Real, 3100, false},  // an unknown key is never matched
  };
  // A press is a repeat only when it follows a release of the same key and comes within 5 ms of
  // it, the same time included: 1570 is 4 ms after 1566 and repeats, while 1606 is 6 ms after 1600
  // and is new. Delete at 1700 follows N's release but is another key; time 0 on both sides, or
  // key 0, never makes a repeat.
  RepeatedPresses presses;
  int i = 0;
  for (const Event& event : events) {
    // Each failure is labelled with the event's index.
    SCOPED_TRACE(i++);
    if (event.up)
      presses.keyUp(event.virtualKey, event.press, event.timeMs);
    else
      EXPECT_EQ(presses.keyDown(event.virtualKey, event.press, event.timeMs), event.repeat);
  }
}

TEST(Actions, OnlyDigitsAndBackspaceRepeatWhileHeld) {
  // repeatsWhileHeld must be true for exactly those listed actions whose event code is a digit, 0
  // to 9, or Backspace.
  for (const ActionInfo& info : actions()) {
    const bool repeats =
        (info.eventCode >= 0 && info.eventCode <= 9) || info.eventCode == CalcEvent::Backspace;
    EXPECT_EQ(repeatsWhileHeld(info.id), repeats) << info.name;
  }
  // Three further actions are checked by id, and none of them may repeat.
  EXPECT_FALSE(repeatsWhileHeld(acFilNew));
  EXPECT_FALSE(repeatsWhileHeld(acTpDelLine));
  EXPECT_FALSE(repeatsWhileHeld(acConvert));
}

}  // namespace
