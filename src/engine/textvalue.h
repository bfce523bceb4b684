// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "decimal128.h"
#include "number.h"

// Converts an entry text to a number: blanks, an optional sign, digits with an
// optional decimal separator and fraction, an optional exponent ("e" or "E", an
// optional sign, digits that may be missing), blanks. At least one digit or the
// separator must follow the sign. The value is the decimal number correctly
// rounded to the extended format; it fails only when that rounds to infinity.
std::optional<Extended> TextToValue(std::string_view text, std::string_view decimalSeparator);

// A number as it is typed, without an exponent: an optional "-", then digits
// with at most one decimal separator among or after them, 19 digits at most.
// Typing a digit is one more digit of it, so its value follows without a parse.
struct PlainNumber {
  std::uint64_t digits = 0;  // every digit, leading zeros too, as one integer
  int digitCount = 0;
  int fractionDigits = 0;  // digits after the separator
  bool negative = false;
  bool separator = false;

  // The number with one more digit typed; digitCount must be below 19.
  PlainNumber withDigit(int digit) const;
  // The same correctly rounded number TextToValue gives for the text.
  Extended value() const;
};

// Reads the text in one pass when it has the plain form and the separator is one
// byte that is no digit, sign or exponent letter; empty otherwise (TextToValue
// then reads it the general way).
std::optional<PlainNumber> readPlainNumber(std::string_view text,
                                           std::string_view decimalSeparator);

// The same conversions in the decimal arithmetic: the typed text exactly,
// rounded to 34 digits (ties to even) when longer; empty only beyond the
// decimal128 range.
std::optional<Decimal128> TextToDecimal(std::string_view text, std::string_view decimalSeparator);
Decimal128 plainDecimalValue(const PlainNumber& number);

// The conversions of an arithmetic by its number type.
template <class Num>
std::optional<Num> textToNumber(std::string_view text, std::string_view decimalSeparator);
template <>
inline std::optional<Extended> textToNumber<Extended>(std::string_view text,
                                                      std::string_view decimalSeparator) {
  return TextToValue(text, decimalSeparator);
}
template <>
inline std::optional<Decimal128> textToNumber<Decimal128>(std::string_view text,
                                                          std::string_view decimalSeparator) {
  return TextToDecimal(text, decimalSeparator);
}
template <class Num>
Num plainNumberValue(const PlainNumber& number);
template <>
inline Extended plainNumberValue<Extended>(const PlainNumber& number) {
  return number.value();
}
template <>
inline Decimal128 plainNumberValue<Decimal128>(const PlainNumber& number) {
  return plainDecimalValue(number);
}
