// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimaldigits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

__extension__ typedef unsigned __int128 u128;

// The digits we gather before rounding: 18 kept plus the one that decides.
constexpr int kGathered = 19;

void appendUnsigned(DigitRun& out, std::uint64_t v) {
  char buf[24];
  const char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(std::string_view(buf, std::size_t(end - buf)));
}

// Appends v < 10^count as exactly `count` digits, with leading zeros.
void appendPadded(DigitRun& out, std::uint64_t v, int count) {
  const std::size_t start = out.size();
  out.append(std::size_t(count), '0');
  for (std::size_t i = start + std::size_t(count); v != 0; v /= 10) out[--i] = char('0' + v % 10);
}

// 10^0 .. 10^19, all that 64 bits hold.
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

std::uint64_t powerOfTen(int n) { return kPowersOfTen[std::size_t(n)]; }

// The exact leading significant digits of m × 2^e, as far as they fit a 128-bit
// integer computation; false when the value is outside that range.
bool exactLeadingDigits(std::uint64_t m, int e, DigitRun& digits, int& exponent) {
  if (e >= 0) {
    if (e > 63) return false;
    const u128 n = u128(m) << e;
    constexpr std::uint64_t kTen19 = kPowersOfTen[19];
    const auto high = std::uint64_t(n / kTen19);
    const auto low = std::uint64_t(n % kTen19);
    if (high != 0) {
      appendUnsigned(digits, high);
      appendPadded(digits, low, 19);
    } else {
      appendUnsigned(digits, low);
    }
    exponent = int(digits.size()) - 1;
    return true;
  }

  const int shift = -e;
  if (shift > 124) return false;
  const u128 mask = (u128(1) << shift) - 1;
  const std::uint64_t integer = shift >= 64 ? 0 : m >> shift;
  u128 fraction = u128(m) & mask;
  if (integer != 0) {
    appendUnsigned(digits, integer);
    exponent = int(digits.size()) - 1;
  } else {
    exponent = -1;
  }
  // The zeros after the point up to the first significant digit, one at a time.
  while (digits.empty() && fraction != 0) {
    fraction *= 10;
    const auto digit = int(fraction >> shift);
    fraction &= mask;
    if (digit == 0) {
      --exponent;
    } else {
      digits.push_back(char('0' + digit));
    }
  }
  // Then the rest, as many digits at a time as the 128-bit product holds
  // (fraction < 2^shift, so fraction × 10^count fits while 10^count < 2^(128 - shift)).
  // Zeros past the end of the exact expansion are stripped later.
  const u128 room = ~u128(0) >> shift;
  while (int(digits.size()) < kGathered && fraction != 0) {
    int count = kGathered - int(digits.size());
    while (powerOfTen(count) > room) --count;
    fraction *= powerOfTen(count);
    appendPadded(digits, std::uint64_t(fraction >> shift), count);
    fraction &= mask;
  }
  return true;
}

// Correctly rounded long expansion from the standard library; used only outside
// the range of the 128-bit path. Truncating a rounded expansion is exact unless
// the rounding carried through every digit after the ones we keep; then the full
// exact expansion is asked for.
void libraryLeadingDigits(Extended ax, DigitRun& digits, int& exponent) {
  auto expand = [&](int precision) {
    std::vector<char> buf(std::size_t(precision) + 32);
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), ax,
                                std::chars_format::scientific, precision);
    std::string_view text(buf.data(), std::size_t(result.ptr - buf.data()));
    const auto e = text.find('e');
    std::string mantissa;
    for (char c : text.substr(0, e))
      if (c != '.') mantissa.push_back(c);
    int exp10 = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp10);
    return std::pair{mantissa, exp10};
  };
  auto [mantissa, exp10] = expand(60);
  if (mantissa.find_first_not_of('0', kGathered) == std::string::npos)
    std::tie(mantissa, exp10) = expand(16500);
  digits = DigitRun();
  digits.append(std::string_view(mantissa).substr(0, kGathered));
  exponent = exp10;
}

void stripTrailingZeros(DecimalDigits& d) {
  std::size_t size = d.digits.size();
  while (size > 0 && d.digits[size - 1] == '0') --size;
  d.digits.truncate(size);
}

}  // namespace

DecimalDigits roundSignificant(const DecimalDigits& d, int count) {
  if (d.isZero() || int(d.digits.size()) <= count) return d;
  DecimalDigits out;
  if (count < 0) return out;
  const bool roundUp = d.digits[std::size_t(count)] >= '5';
  out.digits = d.digits;
  out.digits.truncate(std::size_t(count));
  out.exponent = d.exponent;
  if (roundUp) {
    int i = count - 1;
    while (i >= 0 && out.digits[std::size_t(i)] == '9') out.digits[std::size_t(i--)] = '0';
    if (i >= 0) {
      ++out.digits[std::size_t(i)];
    } else {
      out.digits.prepend('1');
      ++out.exponent;
    }
  }
  stripTrailingZeros(out);
  if (out.isZero()) out.exponent = 0;
  return out;
}

DecimalDigits roundDecimals(const DecimalDigits& d, int places) {
  return roundSignificant(d, d.exponent + 1 + places);
}

DecimalDigits roundTo18Digits(Extended x) {
  DecimalDigits d;
  const Extended ax = std::fabs(x);
  if (ax == 0) return d;
  // |x| = mantissa × 2^e, read from the format's own fields: the explicit 64-bit
  // significand and the biased exponent. A subnormal number (biased exponent 0)
  // lies far outside the exact path's range anyway.
  const ExtendedFields fields = extendedFields(ax);
  if (fields.biasedExponent == 0 ||
      !exactLeadingDigits(fields.significand, fields.biasedExponent - kExtendedBias - 63, d.digits,
                          d.exponent))
    libraryLeadingDigits(ax, d.digits, d.exponent);
  stripTrailingZeros(d);
  return roundSignificant(d, 18);
}
