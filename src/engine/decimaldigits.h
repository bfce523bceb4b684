#pragma once

#include <string>

#include "number.h"

// A positive decimal number as significant digits and the power of ten of the
// first one: value = d0.d1d2... × 10^exponent. No leading or trailing zeros;
// empty digits mean zero.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;

  bool isZero() const { return digits.empty(); }
};

// |x| rounded half away from zero to at most 18 significant digits, decided on
// the exact binary value. x must be finite.
DecimalDigits roundTo18Digits(Extended x);

// Rounds half away from zero to at most `count` significant digits (count may be
// zero or negative: the number then rounds to zero or up to one unit of the
// first place dropped).
DecimalDigits roundSignificant(const DecimalDigits& d, int count);

// Rounds half away from zero to `places` digits after the decimal point.
DecimalDigits roundDecimals(const DecimalDigits& d, int places);
