// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/usualnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/numberformat.h"

// FormatNumber's quick way for the usual numbers against its general way: the
// same text for every value, display mode and regional convention.
namespace {

// Values around everything that decides the text: the ends of the quick way's
// range (1, 2^57, 10^17), powers of ten, ties at 18 significant digits and at
// 2, 3 and 4 places, typed amounts, numbers of every binary exponent in range
// and beyond, and the neighbours of each. A fixed seed: the same set every run.
std::vector<Extended> differentialValues() {
  std::mt19937_64 random(20261214);
  std::vector<Extended> values;
  const auto withNeighbours = [&](Extended x) {
    values.push_back(x);
    values.push_back(std::nextafter(x, std::numeric_limits<Extended>::infinity()));
    values.push_back(std::nextafter(x, -std::numeric_limits<Extended>::infinity()));
  };
  for (Extended x : {0.0L, 0.5L, 1.0L, 9.995L, 99.995L, 0.125L, 1.005L, 2.675L, 1e17L, 1e18L,
                     999999999999999.5L, 99999999999999999.0L, 1234567.5L})
    withNeighbours(x);
  for (int e = -3; e <= 20; ++e) withNeighbours(std::pow(10.0L, Extended(e)));
  for (int e = -2; e <= 66; ++e) withNeighbours(std::ldexp(1.0L, e));
  // Typed amounts with two, three and four decimals.
  for (int i = 0; i < 6000; ++i) {
    const std::uint64_t cents = random() % 100000000000ULL;
    values.push_back(Extended(cents) / 100);
    values.push_back(Extended(random() % 10000000) / 1000);
    values.push_back(Extended(random() % 1000000) / 10000);
  }
  // Exact ties: d integer digits and a fraction of 19 - d binary places end in a
  // 5 at the 19th significant digit; and ties at 2, 3 and 4 places.
  for (int d = 1; d <= 17; ++d) {
    const std::uint64_t low = d == 1 ? 1 : std::uint64_t(std::pow(10.0L, Extended(d - 1)));
    for (int i = 0; i < 150; ++i) {
      const std::uint64_t integer = low + random() % (low * 9);
      const std::uint64_t odd = (random() % (std::uint64_t(1) << (19 - d - 1))) * 2 + 1;
      withNeighbours(Extended(integer) + std::ldexp(Extended(odd), -(19 - d)));
    }
  }
  for (int i = 0; i < 600; ++i) {
    const Extended integer = Extended(random() % 1000000000);
    for (Extended half : {0.005L, 0.0005L, 0.00005L, 0.125L, 0.375L, 0.0625L, 0.5L})
      withNeighbours(integer + half + Extended(random() % 100) / 100);
  }
  // Every binary exponent around the range, with random mantissas.
  for (int e = -70; e <= 70; ++e)
    for (int i = 0; i < 60; ++i)
      values.push_back(std::ldexp(Extended(random() | (std::uint64_t(1) << 63)), e - 63));
  // Huge, tiny and the extremes take the general way.
  for (Extended x :
       {1e300L, 1e-300L, std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min(),
        std::numeric_limits<Extended>::denorm_min(), 1e4000L, 1e-4000L})
    withNeighbours(x);
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

// The decimal and thousands separators, the currency symbol and its patterns:
// the defaults, German, separators of several bytes, and no grouping.
std::vector<RegionalSettings> conventions() {
  return {RegionalSettings{}, RegionalSettings{",", ".", "\u20AC", 3, 8},
          RegionalSettings{"\u066B", "\u202F", "CHF", 0, 15}, RegionalSettings{".", "", "$", 0, 1}};
}

std::string shown(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.25Lg", x);
  return text;
}

TEST(UsualNumber, SameTextAsTheGeneralWay) {
  const std::vector<Extended> values = differentialValues();
  const std::vector<RegionalSettings> regionals = conventions();
  const DisplayMode modes[] = {DisplayMode::Float,  DisplayMode::Fixed2,   DisplayMode::Fixed3,
                               DisplayMode::Fixed4, DisplayMode::Currency, DisplayMode::Ungrouped};
  std::size_t failures = 0;
  for (const RegionalSettings& regional : regionals) {
    for (Extended x : values) {
      for (DisplayMode mode : modes) {
        const std::string quick = FormatNumber(mode, x, regional);
        const std::string general = formatNumberGeneral(mode, x, regional);
        if (quick == general) continue;
        ADD_FAILURE() << "value " << shown(x) << " mode " << int(mode) << " separator "
                      << regional.decimalSeparator << ": " << quick << " instead of " << general;
        if (++failures == 20) return;
      }
    }
  }
}

TEST(UsualNumber, TakesTheUsualNumbersAndNoOthers) {
  char text[kUsualMagnitudeRoom];
  struct Row {
    Extended x;
    bool usual;
  };
  const Row rows[] = {
      {0.0L, true},
      {-0.0L, true},
      {1.0L, true},
      {-1234.56L, true},
      {99999999999999999.0L, true},
      {std::nextafter(1.0L, 0.0L), false},
      {0.5L, false},
      {1e17L, false},
      {std::ldexp(1.0L, 57), false},
      {1e300L, false},
      {std::numeric_limits<Extended>::denorm_min(), false},
      {std::numeric_limits<Extended>::infinity(), false},
      {std::numeric_limits<Extended>::quiet_NaN(), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(writeUsualMagnitude(text, row.x, 2, true, ".", ",") != nullptr, row.usual)
        << shown(row.x);
  }
  // Separators too long for the room are left to the general way.
  EXPECT_EQ(writeUsualMagnitude(text, 1e16L, 2, true, ".", std::string(20, ',')), nullptr);
}

}  // namespace
