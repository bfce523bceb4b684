#pragma once

#include <string>

#include "calcevent.h"
#include "number.h"

// The outcome of one checked computation: a value, or the message of the failure
// read from the floating-point flags (invalid operation, division by zero,
// overflow). Underflow and inexact results are not failures.
struct Computed {
  Extended value = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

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
