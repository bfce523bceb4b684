// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal128.h"

#include <cstring>

#include "decimal128library.h"

namespace {

// Splits the value into the library's 128-bit form: w[0] takes the low 64 bits and w[1] the high
// ones. This is the same split that of() reverses through fromBits.
BID_UINT128 bits(Decimal128 x) {
  BID_UINT128 b;
  b.w[0] = x.low();
  b.w[1] = x.high();
  return b;
}

Decimal128 of(BID_UINT128 b) { return Decimal128::fromBits(b.w[0], b.w[1]); }

}  // namespace

// These are exported through decimal128library.h so that the decimal arithmetic can hand values to
// the library without touching Decimal128's fields.
BID_UINT128 decimalBits(Decimal128 x) { return bits(x); }
Decimal128 decimalOf(BID_UINT128 b) { return of(b); }

bool Decimal128::isZero() const { return bid128_isZero(bits(*this)) != 0; }

// The flags the comparison sets are discarded, so comparing never counts as a failure.
bool operator==(Decimal128 a, Decimal128 b) {
  _IDEC_flags flags = 0;
  return bid128_quiet_equal(bits(a), bits(b), &flags) != 0;
}

bool operator<(Decimal128 a, Decimal128 b) {
  _IDEC_flags flags = 0;
  return bid128_quiet_less(bits(a), bits(b), &flags) != 0;
}

DecimalDigits exactDigits(Decimal128 x) {
  // The library writes "+digitsE+exponent" (or "-...", "E-"): the coefficient
  // exactly, value = coefficient × 10^exponent.
  char text[64];
  _IDEC_flags flags = 0;
  bid128_to_string(text, bits(x), &flags);
  const char* p = text;
  // The sign is skipped because only the coefficient's digits and the exponent are wanted here.
  if (*p == '+' || *p == '-') ++p;
  while (*p == '0') ++p;
  const char* const first = p;
  while (*p >= '0' && *p <= '9') ++p;
  const char* const end = p;
  int exponent = 0;
  if (*p == 'E') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  DecimalDigits d;
  const char* last = end;
  while (last > first && last[-1] == '0') --last;
  // Every digit was zero, so the default DecimalDigits, with no digits, stands for zero.
  if (last == first) return d;  // zero
  d.digits.append(std::string_view(first, std::size_t(last - first)));
  // The coefficient's last digit (trailing zeros included) stands at 10^exponent.
  d.exponent = exponent + int(end - first) - 1;
  return d;
}

std::optional<Decimal128> decimalFromCText(const std::string& text) {
  _IDEC_flags flags = 0;
  std::string copy = text;
  // The library's parser takes a non-const char pointer, so it reads a copy of the text.
  const BID_UINT128 b = bid128_from_string(copy.data(), BID_ROUNDING_TO_NEAREST, &flags);
  // A text beyond the range rounds to infinity and is refused, and a NaN result is refused as
  // well.
  if (bid128_isInf(b) || bid128_isNaN(b)) return std::nullopt;
  return of(b);
}

Decimal128 decimalFromExtended(long double x) {
  _IDEC_flags flags = 0;
  BINARY80 value = x;
  return of(binary80_to_bid128(value, BID_ROUNDING_TO_NEAREST, &flags));
}

long double extendedFromDecimal(Decimal128 x) {
  _IDEC_flags flags = 0;
  // Rounds to nearest, and the flags are ignored.
  return bid128_to_binary80(bits(x), BID_ROUNDING_TO_NEAREST, &flags);
}
