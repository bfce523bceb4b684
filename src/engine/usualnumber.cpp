// SPDX-License-Identifier: GPL-3.0-or-later
#include "usualnumber.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

__extension__ typedef unsigned __int128 u128;

// 10^0 .. 10^19, all that 64 bits hold.
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

constexpr std::uint64_t kUsualLimit = kPowersOfTen[17];

int digitCount(std::uint64_t v) {
  int count = 1;
  while (count < 19 && v >= kPowersOfTen[std::size_t(count)]) ++count;
  return count;
}

// A rounded magnitude: digits × 10^-places.
struct Scaled {
  std::uint64_t digits = 0;
  int places = 0;
};

// |x| rounded to 18 significant digits and then to `decimals` places, each time
// half away from zero; false when |x| is neither zero nor from 1 to below 10^17.
bool roundUsual(Extended x, int decimals, Scaled& rounded) {
  const auto [mantissa, biased] = extendedFields(x);
  if (biased == 0 && mantissa == 0) {
    rounded = {};
    return true;
  }
  // |x| = mantissa × 2^(exponent - 63), with the integer bit set: 1 <= |x| < 2^57.
  const int exponent = biased - kExtendedBias;
  if (exponent < 0 || exponent > 56 || (mantissa >> 63) == 0) return false;
  const int shift = 63 - exponent;
  const std::uint64_t integer = mantissa >> shift;
  if (integer >= kUsualLimit) return false;
  const std::uint64_t fraction = mantissa & ((std::uint64_t(1) << shift) - 1);

  // The integer part's digits are significant; the fraction gives the rest of
  // the 18, and the remainder decides the rounding: at least half rounds up.
  const int places = 18 - digitCount(integer);
  const std::uint64_t scale = kPowersOfTen[std::size_t(places)];
  const u128 product = u128(fraction) * scale;
  const u128 remainder = product & ((u128(1) << shift) - 1);
  std::uint64_t digits = integer * scale + std::uint64_t(product >> shift);
  if (remainder >= (u128(1) << (shift - 1))) ++digits;
  rounded = {digits, places};

  // Then to the places shown, on the 18 digits: at least half of the last
  // place kept rounds up.
  if (decimals < places) {
    const std::uint64_t dropped = kPowersOfTen[std::size_t(places - decimals)];
    const std::uint64_t rest = digits % dropped;
    rounded = {digits / dropped + (rest >= dropped / 2 ? 1 : 0), decimals};
  }
  return true;
}

}  // namespace

char* writeUsualMagnitude(char* out, Extended x, int decimals, bool pad, std::string_view point,
                          std::string_view thousands) {
  Scaled rounded;
  if (decimals < 0 || decimals > 18 || !roundUsual(x, decimals, rounded)) return nullptr;
  const std::uint64_t unit = kPowersOfTen[std::size_t(rounded.places)];
  const std::uint64_t integer = rounded.digits / unit;
  std::uint64_t fraction = rounded.digits % unit;
  int fractionDigits = rounded.places;
  if (pad) {
    fraction *= kPowersOfTen[std::size_t(decimals - fractionDigits)];
    fractionDigits = decimals;
  } else {
    // The zeros at the end go, four at a time while they can: a typed amount
    // has two decimals of its fourteen or more.
    for (; fractionDigits >= 4 && fraction % 10000 == 0; fractionDigits -= 4) fraction /= 10000;
    for (; fractionDigits > 0 && fraction % 10 == 0; --fractionDigits) fraction /= 10;
  }

  const int integerDigits = digitCount(integer);
  const int groups = thousands.empty() ? 0 : (integerDigits - 1) / 3;
  const std::size_t size = std::size_t(integerDigits) + std::size_t(groups) * thousands.size() +
                           (fractionDigits > 0 ? point.size() + std::size_t(fractionDigits) : 0);
  if (size > std::size_t(kUsualMagnitudeRoom)) return nullptr;

  // The integer part from its last digit back, a separator before every third.
  char* p = out + integerDigits + groups * int(thousands.size());
  char* const integerEnd = p;
  std::uint64_t rest = integer;
  for (int i = 0; i < integerDigits; ++i) {
    if (i > 0 && i % 3 == 0) p = std::copy_backward(thousands.begin(), thousands.end(), p);
    *--p = char('0' + rest % 10);
    rest /= 10;
  }
  if (fractionDigits == 0) return integerEnd;
  char* const fractionStart = std::copy(point.begin(), point.end(), integerEnd);
  for (int i = fractionDigits - 1; i >= 0; --i) {
    fractionStart[i] = char('0' + fraction % 10);
    fraction /= 10;
  }
  return fractionStart + fractionDigits;
}
