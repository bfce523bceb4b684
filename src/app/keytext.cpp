// SPDX-License-Identifier: GPL-3.0-or-later
#include "keytext.h"

#include <array>
#include <cctype>
#include <utility>

#include "app/actions.h"
#include "app/virtualkeys.h"

namespace {

// The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative values,
// which it does not accept.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The names are stored lower case and without blanks because parseKeyText strips blanks and lowers
// a bracketed name before comparing. keyName upper-cases them for display, so "ms" shows as
// "[MS]".
constexpr std::array<std::pair<std::string_view, TCalcEvent>, 11> kNamedKeys{{
    {"+/-", CalcEvent::ChangeSign},
    {"sqrt", CalcEvent::SquareRoot},
    {"1/x", CalcEvent::Reciprocal},
    {"ce", CalcEvent::ClearEntry},
    {"ca", CalcEvent::ClearAll},
    {"mc", CalcEvent::MemoryClear},
    {"ms", CalcEvent::MemoryStore},
    {"m+", CalcEvent::MemoryAdd},
    {"m-", CalcEvent::MemorySubtract},
    {"mr", CalcEvent::MemoryRecall},
    {"bs", CalcEvent::Backspace},
}};

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The bytes of the UTF-8 character at `i`, so that a message repeats it whole;
// 1 for a byte that starts no valid sequence.
std::size_t characterLength(std::string_view text, std::size_t i) {
  // Lead bytes F0 to F4 start 4-byte sequences, E0 to EF 3-byte ones, and C2 to DF 2-byte ones.
  // Each following byte must match 10xxxxxx. For example, C3 A9 gives 2.
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 1;
  // A sequence cut off by the end of the text counts as one byte, so the substring never runs past
  // the line.
  if (i + length > text.size()) return 1;
  for (std::size_t k = i + 1; k < i + length; ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 1;
  return length;
}

// This is constexpr so that it can fill kByteKinds at compile time. A digit returns its own value
// as the event code, and every other byte returns -1.
constexpr int keyOfChar(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case '.':
    case ',':
      return CalcEvent::DecimalPoint;
    case 'e':
    case 'E':
      return CalcEvent::Exponent;
    case '+':
      return CalcEvent::Add;
    case '-':
      return CalcEvent::Subtract;
    case '*':
      return CalcEvent::Multiply;
    case '/':
      return CalcEvent::Divide;
    case '^':
      return CalcEvent::Power;
    case '=':
      return CalcEvent::Equals;
    case '%':
      return CalcEvent::Percent;
    case '@':
      return CalcEvent::SquareRoot;
    case 'r':
      return CalcEvent::Reciprocal;
    case 'c':
    case 'C':
      return CalcEvent::ClearAll;
    default:
      return -1;
  }
}

// What each byte of a key line is: a key's event code, a blank, the start of a
// named key, or -1 for a byte that is no key.
constexpr int kBlank = -2;
constexpr int kNamedKeyStart = -3;
// The blanks and '[' are written after keyOfChar has filled every byte, so they override its -1.
// '\n' is not a blank, so a line that still ends in it is rejected.
constexpr auto kByteKinds = [] {
  std::array<int, 256> kinds{};
  for (int c = 0; c < 256; ++c) kinds[std::size_t(c)] = keyOfChar(char(c));
  for (char c : {' ', '\t', '\r'}) kinds[static_cast<unsigned char>(c)] = kBlank;
  kinds[static_cast<unsigned char>('[')] = kNamedKeyStart;
  return kinds;
}();

}  // namespace

KeyTextResult parseKeyText(std::string_view line) {
  KeyTextResult result;
  parseKeyText(line, result);
  return result;
}

// All three members are cleared first, so a reused result keeps nothing from the previous line.
void parseKeyText(std::string_view line, KeyTextResult& result) {
  result.events.clear();
  result.error.clear();
  result.separatorKeys.clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int kind = kByteKinds[static_cast<unsigned char>(line[i])];
    if (kind >= 0) {
      // The index is taken before the push, so it is the event's own position. For example, "1,5"
      // gives events 1, point, 5 and separatorKeys (1, OemComma).
      if (kind == CalcEvent::DecimalPoint)
        result.separatorKeys.emplace_back(
            result.events.size(), line[i] == ',' ? VirtualKey::OemComma : VirtualKey::OemPeriod);
      result.events.push_back(kind);
      continue;
    }
    if (kind == kBlank) continue;
    if (kind == kNamedKeyStart) {
      // Nothing after '[' is special until the first ']', so "[[ms]" reads the name "[ms".
      const auto close = line.find(']', i + 1);
      if (close == std::string_view::npos) {
        // On any error the events and separator keys are emptied, so a caller never sees part of a
        // line. Positions count bytes from 1.
        result.events.clear();
        result.separatorKeys.clear();
        result.error = "unclosed key name " + std::string(line.substr(i)) + " at position " +
                       std::to_string(i + 1);
        return;
      }
      // Blanks inside the brackets are ignored, as between keys.
      const std::string_view typed = line.substr(i + 1, close - i - 1);
      std::string name;
      for (char ch : typed)
        if (ch != ' ' && ch != '\t') name += ch;
      name = lower(name);
      bool found = false;
      // The eleven names are distinct, so at most one matches, even without a break.
      for (const auto& [key, event] : kNamedKeys) {
        if (name == key) {
          result.events.push_back(event);
          found = true;
        }
      }
      if (!found) {
        result.events.clear();
        result.separatorKeys.clear();
        result.error =
            "unknown key name [" + std::string(typed) + "] at position " + std::to_string(i + 1);
        return;
      }
      // Setting i to close lets the loop's ++i resume just after ']'.
      i = close;
      continue;
    }
    result.events.clear();
    result.separatorKeys.clear();
    // This handles a byte of kind -1. Repeating the whole UTF-8 character keeps the message
    // readable. In "1 é" the position is 3, a byte count rather than a character count.
    result.error = "unknown key '" + std::string(line.substr(i, characterLength(line, i))) +
                   "' at position " + std::to_string(i + 1);
    return;
  }
  return;
}

std::string keyName(TCalcEvent event) {
  using namespace CalcEvent;
  const std::optional<ActionId> key = actionForEvent(event);
  if (!key) return "event " + std::to_string(event);
  // The first spelling a key line accepts for the key.
  std::string typed;
  // Each character here maps to a different event, so at most one matches. ',' and 'E' are left
  // out, so '.' and 'e' are the spellings shown.
  for (char c : std::string_view("0123456789.e+-*/^=%@rc"))
    if (keyOfChar(c) == event) typed = std::string(1, c);
  // A bracketed name is used only when no single character types the key.
  if (typed.empty()) {
    for (const auto& [name, named] : kNamedKeys)
      if (named == event) typed = "[" + upper(name) + "]";
  }
  // What the key does: its hint without the shortcuts in parentheses.
  std::string does(actionInfo(*key).shortHint);
  // The hint is cut at " (" and lowered. For example, "Store in memory (Ctrl+M or F6)" gives
  // "store in memory", and the name becomes "[MS] (store in memory)". A digit whose hint is the
  // digit itself gives just "1".
  does = lower(does.substr(0, does.find(" (")));
  return does == typed ? typed : typed + " (" + does + ")";
}
