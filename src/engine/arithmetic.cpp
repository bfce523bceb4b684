// SPDX-License-Identifier: GPL-3.0-or-later
#include "arithmetic.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Runs a computation with the floating-point flags cleared and reads them after
// the result has been stored, so a failed result never reaches a state. The
// volatile store keeps the compiler from moving the arithmetic past the check.
constexpr int kFailureFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

template <typename F>
Computed checked(F compute) {
  // Clearing the flags is slow and they are rarely set: clear only when needed.
  // Inexact and underflow are no failures and may stay raised.
  if (std::fetestexcept(kFailureFlags)) std::feclearexcept(kFailureFlags);
  volatile Extended result = compute();
  const int flags = std::fetestexcept(kFailureFlags);
  Computed out;
  out.value = result;
  if (flags & FE_INVALID) {
    out.error = kMsgInvalid;
  } else if (flags & FE_DIVBYZERO) {
    out.error = kMsgDivisionByZero;
  } else if (flags & FE_OVERFLOW) {
    out.error = kMsgTooLarge;
  } else if (std::isnan(out.value)) {
    out.error = kMsgInvalid;
  } else if (std::isinf(out.value)) {
    out.error = kMsgTooLarge;
  }
  if (!out.ok()) out.value = 0;
  return out;
}

Computed illegalInput(const char* handler, int code) {
  char text[96];
  std::snprintf(text, sizeof text, "Illegal input (%d) to %s operator handler in Machine function.",
                code, handler);
  return Computed{0, text};
}

// A to the power B. Integral exponents up to 2^31 - 1 use repeated squaring over
// the bits of |B| from the lowest, squaring the base only while higher bits
// remain; the reciprocal comes last for a negative B, so 0 to a negative integer
// is a division by zero. Other exponents go through e^(B ln A).
Extended power(Extended a, Extended b) {
  if (b == 0) return 1;
  if (a == 0 && b > 0) return 0;
  const Extended magnitude = std::fabs(b);
  if (b == std::trunc(b) && magnitude <= 2147483647.0L) {
    auto bits = static_cast<std::uint32_t>(magnitude);
    Extended result = 1;
    Extended base = a;
    for (;;) {
      if (bits & 1u) result *= base;
      bits >>= 1;
      if (bits == 0) break;
      base *= base;
    }
    return b < 0 ? 1 / result : result;
  }
  return std::exp(b * std::log(a));
}

}  // namespace

Computed ApplyBinary(TCalcEvent code, Extended a, Extended b, Extended c) {
  switch (code) {
    case 10:
      return checked([=] { return a / b; });
    case 11:
      return checked([=] { return a * b; });
    case 12:
      return checked([=] { return a - b; });
    case 13:
      return checked([=] { return a + b; });
    case 14:
      return checked([=] { return power(a, b); });
    case 15:
      return Computed{c, {}};
    default:
      return illegalInput("binary", code);
  }
}

Computed ApplyUnary(TCalcEvent code, Extended x) {
  switch (code) {
    case 20:
      return Computed{-x, {}};
    case 21:
      return checked([=] { return std::sqrt(x); });
    case 22:
      return checked([=] { return 1 / x; });
    default:
      return illegalInput("unary", code);
  }
}

Computed checkedAdd(Extended a, Extended b) {
  return checked([=] { return a + b; });
}

Computed percentage(Extended operand, Extended value) {
  return checked([=] { return operand * (value / 100); });
}
