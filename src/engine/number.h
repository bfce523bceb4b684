// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

// Every number of the calculator is an x87 80-bit extended value. It is never
// narrowed to double: the display, the tape and the files all see these values.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Numarill needs the 80-bit extended format (64-bit mantissa)");

// The extended format's own fields: the explicit 64-bit significand (its integer
// bit included) and the biased exponent, 0 for zero and subnormal numbers. For
// the others |x| = significand × 2^(biasedExponent - kExtendedBias - 63).
struct ExtendedFields {
  std::uint64_t significand = 0;
  int biasedExponent = 0;
};
inline constexpr int kExtendedBias = 16383;

inline ExtendedFields extendedFields(Extended x) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &x, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + sizeof significand,
              sizeof signAndExponent);
  return {significand, signAndExponent & 0x7fff};
}
