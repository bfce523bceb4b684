// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One calculator event code. The engine accepts any integer; tape files and the
// clipboard hold it as one byte. The numbers are fixed: they are stored in files.
using TCalcEvent = std::int32_t;

namespace CalcEvent {
// 0..9 are the digits.
inline constexpr TCalcEvent Divide = 10;
inline constexpr TCalcEvent Multiply = 11;
inline constexpr TCalcEvent Subtract = 12;
inline constexpr TCalcEvent Add = 13;
inline constexpr TCalcEvent Power = 14;
inline constexpr TCalcEvent NoOperator = 15;  // as a pending operator: none is pending
inline constexpr TCalcEvent ChangeSign = 20;
inline constexpr TCalcEvent SquareRoot = 21;
inline constexpr TCalcEvent Reciprocal = 22;
inline constexpr TCalcEvent ClearEntry = 30;
inline constexpr TCalcEvent ClearAll = 31;
inline constexpr TCalcEvent MemoryClear = 32;
inline constexpr TCalcEvent MemoryStore = 33;
inline constexpr TCalcEvent MemoryAdd = 34;
inline constexpr TCalcEvent MemorySubtract = 35;
inline constexpr TCalcEvent Equals = 40;
inline constexpr TCalcEvent Total = 41;  // only as the operator code of a tape line
inline constexpr TCalcEvent Error = 42;  // only as the operator code of a tape line
inline constexpr TCalcEvent Exponent = 43;
inline constexpr TCalcEvent Backspace = 50;
inline constexpr TCalcEvent Percent = 51;
inline constexpr TCalcEvent MemoryRecall = 52;
inline constexpr TCalcEvent DecimalPoint = 53;

constexpr bool isDigit(TCalcEvent e) { return e >= 0 && e <= 9; }
constexpr bool isBinaryOperator(TCalcEvent e) { return e >= Divide && e <= Power; }
}  // namespace CalcEvent

// The machine state numbers, kept in TCalcState::State. Fixed numbers: they are
// part of every tape line snapshot.
enum MachineState : std::int32_t {
  csEntry = 0,     // a number is being typed (integer part), or the calculator is clear
  csOperator = 1,  // a binary operator was just pressed; the display shows the running result
  csResult = 2,    // equals was pressed; the display shows the total
  csFraction = 3,  // a number with a decimal separator is being typed
  csComputed = 4,  // a computed value that is not a total (root, percent, memory recall, ...)
  csError = 5,     // an arithmetic error happened; the display shows its message
  csExponent = 6,  // the exponent of a number is being typed
};

// States in which the display holds the text being typed.
constexpr bool isTypingState(std::int32_t state) {
  return state == csEntry || state == csFraction || state == csExponent;
}
