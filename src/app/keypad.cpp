/*
 * Holds the calculator's thirty keypad keys as one compile-time table, in ascending event-code
 * order. It offers the whole table as a span, and a lookup that maps an event code back to its
 * key. Both hand out views into static storage, so the entries stay valid for the whole program.
 */
#include "keypad.h"

#include <array>

namespace {

// The codes leave gaps (15 to 19, 23 to 29, 36 to 39, 41, 42, 44 to 49), so a code cannot index
// the array.
constexpr std::array<KeypadKey, 30> kKeys{{
    {0, "acDig00", "0", "0"},
    {1, "acDig01", "1", "1"},
    {2, "acDig02", "2", "2"},
    {3, "acDig03", "3", "3"},
    {4, "acDig04", "4", "4"},
    {5, "acDig05", "5", "5"},
    {6, "acDig06", "6", "6"},
    {7, "acDig07", "7", "7"},
    {8, "acDig08", "8", "8"},
    {9, "acDig09", "9", "9"},
    {10, "acBpDiv", "/", "Divide"},
    {11, "acBpMul", "*", "Multiply"},
    {12, "acBpSub", "-", "Subtract"},
    {13, "acBpAdd", "+", "Add"},
    {14, "acBpPow", "^", "Power"},
    {20, "acUpRev", "\u00B1", "Plus/minus toggle (F9)"},
    {21, "acUpSqt", "\u221A", "Square root (@ or F2)"},
    {22, "acUpInv", "1/x", "Reciprocal (r or F3)"},
    {30, "acSamCE", "CE", "Clear entry (Delete)"},
    {31, "acSamCA", "C", "Clear all (Esc or C)"},
    {32, "acSamMC", "MC", "Memory clear (Ctrl+L or F4)"},
    {33, "acSamMS", "MS", "Store in memory (Ctrl+M or F6)"},
    {34, "acSamMP", "M+", "Add to memory (Ctrl+P or F7)"},
    {35, "acSamMM", "M-", "Subtract from memory (F8)"},
    {40, "acEqual", "=", "Equal (= or Enter)"},
    {43, "acXSciE", "E", "Exponent (for scientific notation)"},
    {50, "acXBkSp", "\u2190", "Backspace"},
    {51, "acXPcnt", "%", "Percent"},
    {52, "acXMemR", "MR", "Memory recall (Ctrl+R or F5)"},
    {53, "acXDPnt", ".", "Decimal point (. or ,)"},
}};

}  // namespace

std::span<const KeypadKey> KeypadKeys() { return kKeys; }

const KeypadKey* KeyForEvent(TCalcEvent event) {
  // Linear scan over thirty entries; a code in a gap, such as 15, yields nullptr.
  for (const auto& key : kKeys)
    if (key.event == event) return &key;
  return nullptr;
}
