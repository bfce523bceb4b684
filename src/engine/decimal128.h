// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "decimaldigits.h"

// A number of the decimal arithmetic: an IEEE 754-2008 decimal128 value (34
// significant decimal digits, exponents -6176..6111) in the binary integer
// encoding of Intel's decimal floating-point math library, which does every
// operation on it. Operations round to nearest, ties to even; the flags of a
// failed operation are read by the checked arithmetic (arithmetic.h).
//
// The value is held as its two 64-bit halves; only decimal128.cpp sees the
// library's header.
class Decimal128 {
 public:
  constexpr Decimal128() : Decimal128(0) {}
  // The integer exactly.
  constexpr Decimal128(int n)  // NOLINT: a number like Extended's literals
      : m_low(n < 0 ? std::uint64_t(-std::int64_t(n)) : std::uint64_t(n)),
        m_high((n < 0 ? kSignBit : 0) | (std::uint64_t(kExponentBias) << kExponentShift)) {}
  // digits × 10^exponent, negated when asked: exact (digits below 2^64,
  // exponent within the format's range).
  static constexpr Decimal128 fromParts(std::uint64_t digits, int exponent, bool negative) {
    Decimal128 d;
    d.m_low = digits;
    d.m_high =
        (negative ? kSignBit : 0) | (std::uint64_t(exponent + kExponentBias) << kExponentShift);
    return d;
  }
  static Decimal128 fromBits(std::uint64_t low, std::uint64_t high) {
    Decimal128 d;
    d.m_low = low;
    d.m_high = high;
    return d;
  }
  std::uint64_t low() const { return m_low; }
  std::uint64_t high() const { return m_high; }

  bool signBit() const { return (m_high & kSignBit) != 0; }
  bool isZero() const;
  // The negation flips the sign, as the library's negate does: exact.
  constexpr Decimal128 operator-() const { return fromBitsConstexpr(m_low, m_high ^ kSignBit); }

  // Comparisons of the values (1.50 equals 1.5; -0 equals 0).
  friend bool operator==(Decimal128 a, Decimal128 b);
  friend bool operator<(Decimal128 a, Decimal128 b);

 private:
  static constexpr std::uint64_t kSignBit = std::uint64_t(1) << 63;
  static constexpr int kExponentShift = 49;
  static constexpr int kExponentBias = 6176;
  static constexpr Decimal128 fromBitsConstexpr(std::uint64_t low, std::uint64_t high) {
    Decimal128 d;
    d.m_low = low;
    d.m_high = high;
    return d;
  }

  std::uint64_t m_low = 0;
  std::uint64_t m_high = 0;
};

// The exact decimal value of a finite number: its significant digits and the
// power of ten of the first one (no rounding; at most 34 digits).
DecimalDigits exactDigits(Decimal128 x);

// The text "[-]digits[e[-]exponent]" in the C conventions read exactly (rounded
// to 34 digits, ties to even, when longer); empty when the value is beyond
// the format's range (it would round to infinity). Tiny values become 0 or
// subnormal, without failure.
std::optional<Decimal128> decimalFromCText(const std::string& text);

// The nearest decimal128 value of an extended number, and the nearest extended
// value of a decimal one.
Decimal128 decimalFromExtended(long double x);
long double extendedFromDecimal(Decimal128 x);
