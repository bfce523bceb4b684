// SPDX-License-Identifier: GPL-3.0-or-later
#include "arithmetic.h"
#include "decimal128library.h"

namespace {

using DecimalComputed = BasicComputed<Decimal128>;

// The outcome of one library operation: its value, or the message of the
// failure its flags tell, in the order the binary arithmetic reads them.
// Call it with a result already computed: the flags are read after the operation.
DecimalComputed outcome(BID_UINT128 result, _IDEC_flags flags) {
  // On any failure value stays 0, as in the binary checked().
  DecimalComputed out;
  if (flags & BID_INVALID_EXCEPTION) {
    out.error = kMsgInvalid;
  } else if (flags & BID_ZERO_DIVIDE_EXCEPTION) {
    out.error = kMsgDivisionByZero;
  } else if (flags & BID_OVERFLOW_EXCEPTION) {
    out.error = kMsgTooLarge;
  } else if (bid128_isNaN(result)) {
    out.error = kMsgInvalid;
  } else if (bid128_isInf(result)) {
    out.error = kMsgTooLarge;
  } else {
    out.value = decimalOf(result);
  }
  return out;
}

constexpr _IDEC_round kNearest = BID_ROUNDING_TO_NEAREST;

// A to the power B, step for step as the binary power (arithmetic.cpp); the
// flags of every step gather in `flags`.
BID_UINT128 power(BID_UINT128 a, BID_UINT128 b, _IDEC_flags& flags, bool& viaExtended) {
  const BID_UINT128 one = decimalBits(Decimal128(1));
  const BID_UINT128 zero = decimalBits(Decimal128(0));
  // Collects the flags of comparisons, rounding and conversion, which must not count as failures;
  // only the multiplications and the division write to `flags`.
  _IDEC_flags quiet = 0;
  if (bid128_isZero(b)) return one;
  if (bid128_isZero(a) && bid128_quiet_greater(b, zero, &quiet)) return zero;
  const BID_UINT128 magnitude = bid128_abs(b);
  const BID_UINT128 whole = bid128_round_integral_zero(b, &quiet);
  const BID_UINT128 limit = decimalBits(Decimal128(2147483647));
  // Rounding toward zero gives back b only for an integral b. Together with the limit, this makes
  // the uint32 conversion exact.
  if (bid128_quiet_equal(whole, b, &quiet) && bid128_quiet_less_equal(magnitude, limit, &quiet)) {
    auto bits = bid128_to_uint32_int(magnitude, &quiet);
    BID_UINT128 result = one;
    BID_UINT128 base = a;
    for (;;) {
      // For example, 2 to the power -3 has bits 0b11. The steps give result 2, base 4, result 8,
      // and then the reciprocal 0.125.
      if (bits & 1u) result = bid128_mul(result, base, kNearest, &flags);
      bits >>= 1;
      if (bits == 0) break;
      base = bid128_mul(base, base, kNearest, &flags);
    }
    // The reciprocal comes last, so 0 to a negative integer raises division by zero.
    return bid128_isSigned(b) ? bid128_div(one, result, kNearest, &flags) : result;
  }
  viaExtended = true;
  // The zero returned here is never used, because ApplyBinary checks viaExtended first.
  return zero;
}

}  // namespace

BasicComputed<Decimal128> ApplyBinary(TCalcEvent code, Decimal128 a, Decimal128 b, Decimal128 c) {
  const BID_UINT128 x = decimalBits(a);
  const BID_UINT128 y = decimalBits(b);
  _IDEC_flags flags = 0;
  switch (code) {
    case 10: {
      const BID_UINT128 result = bid128_div(x, y, kNearest, &flags);
      return outcome(result, flags);
    }
    case 11: {
      const BID_UINT128 result = bid128_mul(x, y, kNearest, &flags);
      return outcome(result, flags);
    }
    case 12: {
      const BID_UINT128 result = bid128_sub(x, y, kNearest, &flags);
      return outcome(result, flags);
    }
    case 13: {
      const BID_UINT128 result = bid128_add(x, y, kNearest, &flags);
      return outcome(result, flags);
    }
    case 14: {
      bool viaExtended = false;
      const BID_UINT128 result = power(x, y, flags, viaExtended);
      if (!viaExtended) return outcome(result, flags);
      // Calls the Extended overload with code 14; its third operand is not read for a power.
      const Computed extended =
          ApplyBinary(code, extendedFromDecimal(a), extendedFromDecimal(b), 0);
      // The extended failure message is passed on with the value 0.
      if (!extended.ok()) return {0, extended.error};
      return {decimalFromExtended(extended.value), {}};
    }
    case 15:
      return {c, {}};
    default: {
      // The binary arithmetic's message for a code it does not know.
      const Computed unknown = ApplyBinary(code, Extended(0), Extended(0), Extended(0));
      return {0, unknown.error};
    }
  }
}

BasicComputed<Decimal128> ApplyUnary(TCalcEvent code, Decimal128 x) {
  _IDEC_flags flags = 0;
  switch (code) {
    case 20:
      // The negation only flips the sign, so it raises no flag and cannot fail.
      return {-x, {}};
    case 21: {
      const BID_UINT128 result = bid128_sqrt(decimalBits(x), kNearest, &flags);
      return outcome(result, flags);
    }
    case 22: {
      const BID_UINT128 result =
          bid128_div(decimalBits(Decimal128(1)), decimalBits(x), kNearest, &flags);
      return outcome(result, flags);
    }
    default: {
      const Computed unknown = ApplyUnary(code, Extended(0));
      return {0, unknown.error};
    }
  }
}

BasicComputed<Decimal128> checkedAdd(Decimal128 a, Decimal128 b) {
  _IDEC_flags flags = 0;
  const BID_UINT128 result = bid128_add(decimalBits(a), decimalBits(b), kNearest, &flags);
  return outcome(result, flags);
}

BasicComputed<Decimal128> percentage(Decimal128 operand, Decimal128 value) {
  _IDEC_flags flags = 0;
  // Divides by 100 first and then multiplies, in the same order as the binary percentage. For
  // example, operand 200 and value 15 give 0.15 × 200 = 30. Both steps gather their flags in
  // `flags`, so a failure in either one is reported.
  const BID_UINT128 share =
      bid128_div(decimalBits(value), decimalBits(Decimal128(100)), kNearest, &flags);
  const BID_UINT128 result = bid128_mul(decimalBits(operand), share, kNearest, &flags);
  return outcome(result, flags);
}
