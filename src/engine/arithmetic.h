// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calcevent.h"
#include "decimal128.h"
#include "number.h"

// The outcome of one checked computation: a value, or the message of the failure
// read from the floating-point flags (invalid operation, division by zero,
// overflow). Underflow and inexact results are not failures.
template <class Num>
struct BasicComputed {
  Num value = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};
using Computed = BasicComputed<Extended>;

inline constexpr const char* kMsgTooLarge = "Result is too large";
inline constexpr const char* kMsgDivisionByZero = "Division by zero";
inline constexpr const char* kMsgInvalid = "Sqrt undefined for negative";

// A ÷ B, A × B, A − B, A + B, A to the power B for 10..14, C for 15.
Computed ApplyBinary(TCalcEvent code, Extended a, Extended b, Extended c);
// −x, the square root of x, 1 ÷ x for 20, 21, 22.
Computed ApplyUnary(TCalcEvent code, Extended x);
// a + b with the same checks (the memory sum of M+ and M−).
Computed checkedAdd(Extended a, Extended b);
// a ÷ 100 then × operand: the percentage of the left operand.
Computed percentage(Extended operand, Extended value);

// The same steps in the decimal arithmetic: each one decimal128 operation,
// rounded to nearest, ties to even, its failure read from the library's flags.
// The power takes the same steps as the binary one (repeated squaring, the
// reciprocal last); an exponent that is no integer of magnitude up to 2^31 - 1
// is computed in the extended format from the operands' nearest extended values
// and its result rounded to the nearest decimal128 value.
BasicComputed<Decimal128> ApplyBinary(TCalcEvent code, Decimal128 a, Decimal128 b, Decimal128 c);
BasicComputed<Decimal128> ApplyUnary(TCalcEvent code, Decimal128 x);
BasicComputed<Decimal128> checkedAdd(Decimal128 a, Decimal128 b);
BasicComputed<Decimal128> percentage(Decimal128 operand, Decimal128 value);
