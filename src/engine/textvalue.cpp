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

}  // namespace

std::optional<Extended> TextToValue(std::string_view text, std::string_view separator) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && isBlank(text[i])) ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Mantissa: digits, optionally the separator and more digits. Every significant
  // digit is kept (leading zeros dropped), however many there are, so that the
  // general path below rounds the whole decimal number correctly; the fraction's
  // digits only move the decimal exponent.
  std::string digits;  // significant digits, leading zeros dropped
  int pointShift = 0;  // decimal exponent correction for the digits gathered
  bool anyMantissa = false;
  auto takeDigits = [&](bool fraction) {
    while (i < n && isDigit(text[i])) {
      anyMantissa = true;
      if (!(digits.empty() && text[i] == '0')) digits.push_back(text[i]);
      if (fraction) --pointShift;
      ++i;
    }
  };
  takeDigits(false);
  if (!separator.empty() && text.substr(i, separator.size()) == separator) {
    anyMantissa = true;  // "5." and "." both convert
    i += separator.size();
    takeDigits(true);
  }
  if (!anyMantissa) return std::nullopt;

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

  if (digits.empty()) return negative ? -Extended(0) : Extended(0);

  // Fast path: at most 19 digits form an exact integer, and one multiplication or
  // division by an exact power of ten rounds correctly.
  const long scale = exponent + pointShift;
  if (digits.size() <= 19 && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
    std::uint64_t mantissa = 0;
    for (char c : digits) mantissa = mantissa * 10 + std::uint64_t(c - '0');
    Extended v = Extended(mantissa);
    v = scale >= 0 ? v * exactPowerOfTen(int(scale)) : v / exactPowerOfTen(int(-scale));
    return negative ? -v : v;
  }

  // General path: the C library's correctly rounded conversion, in the C locale.
  std::string clean = negative ? "-" : "";
  clean += digits;
  clean += 'e';
  clean += std::to_string(scale);
  errno = 0;
  const Extended v = strtold_l(clean.c_str(), nullptr, cLocale());
  if (std::isinf(v)) return std::nullopt;
  return v;
}
