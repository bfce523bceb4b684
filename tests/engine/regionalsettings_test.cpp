// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/regionalsettings.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(RegionalSettings, CLocaleFallsBackToDefaults) {
  // This changes the process-wide C locale for every test that runs after this one.
  std::setlocale(LC_ALL, "C");
  // With the "C" locale, the result equals default-constructed settings, so the defaults are the
  // fallback.
  EXPECT_EQ(RegionalSettings::fromCurrentLocale(), RegionalSettings{});
}

TEST(RegionalSettings, MonetaryLayoutMapsOntoPatterns) {
  // csPrecedes, sepBySpace -> positive pattern
  EXPECT_EQ(positiveCurrencyPatternFor(1, 0), 0);
  EXPECT_EQ(positiveCurrencyPatternFor(0, 0), 1);
  EXPECT_EQ(positiveCurrencyPatternFor(1, 1), 2);
  EXPECT_EQ(positiveCurrencyPatternFor(0, 1), 3);
  struct Case {
    int precedes, space, posn, pattern;
  };
  // Each row holds: symbol precedes, separated by a space, sign position (the C localeconv codes 0
  // to 4), then the expected pattern. For example, 1,0,0 puts parentheses around "$1.50", which is
  // pattern 0.
  const Case cases[] = {
      {1, 0, 0, 0},  {1, 0, 1, 1},  {1, 0, 4, 2},  {1, 0, 2, 3},  {0, 0, 0, 4},  {0, 0, 1, 5},
      {0, 0, 3, 6},  {0, 0, 2, 7},  {0, 1, 1, 8},  {1, 1, 1, 9},  {0, 1, 2, 10}, {1, 1, 2, 11},
      {1, 1, 4, 12}, {0, 1, 3, 13}, {1, 1, 0, 14}, {0, 1, 0, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(negativeCurrencyPatternFor(c.precedes, c.space, c.posn), c.pattern)
        << c.precedes << c.space << c.posn;
  }
}

}  // namespace
