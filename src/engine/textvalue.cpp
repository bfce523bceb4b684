// SPDX-License-Identifier: GPL-3.0-or-later
#include "textvalue.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that the extended format holds exactly (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
// Decimal integers of up to 19 digits fit 64 bits and the extended format exactly.
constexpr std::size_t kFastDigits = 19;

Extended exactPowerOfTen(int n) {
  static const auto table = [] {
    struct Table {
      Extended p[kMaxExactPower + 1];
    } t{};
    Extended v = 1;
    for (int i = 0; i <= kMaxExactPower; ++i) {
      t.p[i] = v;
      v *= 10;
    }
    return t;
  }();
  return table.p[n];
}

locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return loc;
}

// digits × 10^scale correctly rounded: at most 19 digits form an exact integer,
// and one multiplication or division by an exact power of ten rounds correctly.
Extended scaledDecimal(std::uint64_t digits, long scale, bool negative) {
  Extended v = Extended(digits);
  v = scale >= 0 ? v * exactPowerOfTen(int(scale)) : v / exactPowerOfTen(int(-scale));
  return negative ? -v : v;
}

}  // namespace

std::optional<PlainNumber> readPlainNumber(std::string_view text, std::string_view separator) {
  if (separator.size() != 1) return std::nullopt;
  const char point = separator.front();
  if (isDigit(point) || point == '-' || point == '+' || point == 'e' || point == 'E' ||
      isBlank(point))
    return std::nullopt;
  PlainNumber number;
  std::size_t i = 0;
  if (!text.empty() && text.front() == '-') {
    number.negative = true;
    i = 1;
  }
  if (i == text.size()) return std::nullopt;  // no digit and no separator
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      if (number.digitCount == int(kFastDigits)) return std::nullopt;
      number.digits = number.digits * 10 + std::uint64_t(c - '0');
      ++number.digitCount;
      if (number.separator) ++number.fractionDigits;
    } else if (c == point && !number.separator) {
      number.separator = true;
    } else {
      return std::nullopt;
    }
  }
  return number;
}

PlainNumber PlainNumber::withDigit(int digit) const {
  PlainNumber next = *this;
  next.digits = digits * 10 + std::uint64_t(digit);
  ++next.digitCount;
  if (separator) ++next.fractionDigits;
  return next;
}

Extended PlainNumber::value() const { return scaledDecimal(digits, -fractionDigits, negative); }

std::optional<Extended> TextToValue(std::string_view text, std::string_view separator) {
  if (const auto plain = readPlainNumber(text, separator)) return plain->value();

  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && isBlank(text[i])) ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Mantissa: digits, optionally the separator and more digits. The first 19
  // significant digits (leading zeros dropped) are gathered as an integer, which
  // is all the fast path below needs; a longer mantissa is read again as a whole
  // by the general path, so that it rounds the whole decimal number correctly.
  // The fraction's digits only move the decimal exponent.
  std::uint64_t head = 0;       // the first significant digits, at most kFastDigits
  std::size_t significant = 0;  // how many significant digits there are
  int pointShift = 0;           // decimal exponent correction for the digits gathered
  bool anyMantissa = false;
  const std::size_t mantissaStart = i;
  auto takeDigits = [&](bool fraction) {
    while (i < n && isDigit(text[i])) {
      anyMantissa = true;
      if (significant > 0 || text[i] != '0') {
        if (significant < kFastDigits) head = head * 10 + std::uint64_t(text[i] - '0');
        ++significant;
      }
      if (fraction) --pointShift;
      ++i;
    }
  };
  takeDigits(false);
  const std::size_t integerEnd = i;
  if (!separator.empty() && text.substr(i, separator.size()) == separator) {
    anyMantissa = true;  // "5." and "." both convert
    i += separator.size();
    takeDigits(true);
  }
  if (!anyMantissa) return std::nullopt;
  const std::size_t fractionStart = integerEnd + (i > integerEnd ? separator.size() : 0);
  const std::size_t mantissaEnd = i;

  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      ++i;
    }
    while (i < n && isDigit(text[i])) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  while (i < n && isBlank(text[i])) ++i;
  if (i != n) return std::nullopt;

  if (significant == 0) return negative ? -Extended(0) : Extended(0);

  const long scale = exponent + pointShift;
  if (significant <= kFastDigits && scale >= -kMaxExactPower && scale <= kMaxExactPower)
    return scaledDecimal(head, scale, negative);

  // General path: the C library's correctly rounded conversion, in the C locale,
  // of every significant digit.
  std::string clean = negative ? "-" : "";
  auto appendSignificant = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      if (clean.size() > std::size_t(negative) || text[k] != '0') clean.push_back(text[k]);
  };
  appendSignificant(mantissaStart, integerEnd);
  appendSignificant(fractionStart, mantissaEnd);
  clean += 'e';
  clean += std::to_string(scale);
  errno = 0;
  const Extended v = strtold_l(clean.c_str(), nullptr, cLocale());
  if (std::isinf(v)) return std::nullopt;
  return v;
}

Decimal128 plainDecimalValue(const PlainNumber& number) {
  // At most 19 digits: the coefficient of an exact decimal128 value.
  return Decimal128::fromParts(number.digits, -number.fractionDigits, number.negative);
}

std::optional<Decimal128> TextToDecimal(std::string_view text, std::string_view separator) {
  if (const auto plain = readPlainNumber(text, separator)) return plainDecimalValue(*plain);
  // The same grammar as TextToValue, written again in the C conventions for the
  // library's exact conversion.
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  std::string clean;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') clean.push_back('-');
    ++i;
  }
  bool anyMantissa = false;
  bool anyDigit = false;
  auto takeDigits = [&] {
    while (i < n && isDigit(text[i])) {
      anyMantissa = anyDigit = true;
      clean.push_back(text[i++]);
    }
  };
  takeDigits();
  if (!separator.empty() && text.substr(i, separator.size()) == separator) {
    anyMantissa = true;
    i += separator.size();
    clean.push_back('.');
    takeDigits();
  }
  if (!anyMantissa) return std::nullopt;
  if (!anyDigit) clean.push_back('0');  // "." and "-." are zero
  long exponent = 0;
  bool expNegative = false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      ++i;
    }
    while (i < n && isDigit(text[i])) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
  }
  while (i < n && isBlank(text[i])) ++i;
  if (i != n) return std::nullopt;
  clean += 'E';
  clean += std::to_string(expNegative ? -exponent : exponent);
  return decimalFromCText(clean);
}
