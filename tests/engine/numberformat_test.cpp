// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/numberformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/enginecontext.h"

namespace {

// One table row: the value to format, the display mode as a raw integer that the loop casts to
// DisplayMode, and the exact text expected.
struct FormatCase {
  Extended value;
  int mode;
  const char* text;
};

// Default-constructed settings. The rows below show what the defaults give: a point for decimals,
// a comma every three digits and "$" written before the amount.
RegionalSettings usEnglish() { return RegionalSettings{}; }

TEST(FormatNumber, ModesWithPointAndComma) {
  // Modes 0 to 5 give these results. Mode 0 shows up to 18 significant digits. Modes 1 to 3 show 2
  // to 4 places, mode 4 is currency and mode 5 drops the grouping. From 1e18 up to just below
  // 1e19, every mode gives the same "E" form, such as "5E18". Above that, the fixed modes keep
  // their places in an "e+" exponent. Rounding can carry into the next power: 9.9999e25 at two
  // places becomes 1.00e+26. A negative amount that rounds to zero, such as -0.004, loses its
  // minus sign.
  const FormatCase cases[] = {
      {1234567.5L, 0, "1,234,567.5"},
      {1234567.5L, 1, "1,234,567.50"},
      {1234567.5L, 2, "1,234,567.500"},
      {1234567.5L, 3, "1,234,567.5000"},
      {1234567.5L, 5, "1234567.5"},
      {1234567.5L, 4, "$1,234,567.50"},
      {2.0L / 3, 0, "0.666666666666666667"},
      {2.0L / 3, 1, "0.67"},
      {0.125L, 1, "0.13"},
      {-0.125L, 1, "-0.13"},
      {-0.004L, 1, "0.00"},
      {-0.004L, 4, "$0.00"},
      {1e19L, 0, "1e+19"},
      {1e19L, 1, "1.00e+19"},
      {1.5e-20L, 0, "1.5e-20"},
      {1.5e-20L, 1, "1.50e-20"},
      {1e-20L, 0, "1e-20"},
      {1.5e25L, 0, "1.5e+25"},
      {-1.5e25L, 3, "-1.5000e+25"},
      {2e-19L, 0, "0"},
      {2e-19L, 1, "0.00"},
      {1e-19L, 0, "1e-19"},
      {1e-10L, 0, "0.0000000001"},
      {1e-10L, 1, "0.00"},
      {5e18L, 0, "5E18"},
      {5e18L, 1, "5E18"},
      {5e18L, 2, "5E18"},
      {5e18L, 3, "5E18"},
      {5e18L, 4, "5E18"},
      {5e18L, 5, "5E18"},
      {-5e18L, 0, "-5E18"},
      {1.2345678901234567e18L, 0, "1.23456789012346E18"},
      {1234567890123456789.0L, 4, "1.23456789012345679E18"},
      {1e20L, 4, "1E20"},
      {0.0L, 0, "0"},
      {0.0L, 5, "0"},
      {0.0L, 1, "0.00"},
      {0.0L, 2, "0.000"},
      {0.0L, 3, "0.0000"},
      {-0.0L, 0, "0"},
      {0.0L, 4, "$0.00"},
      {999.0L, 0, "999"},
      {1000.0L, 0, "1,000"},
      {-1000000.0L, 0, "-1,000,000"},
      {123456789012345678.0L, 0, "123,456,789,012,345,678"},
      {0.1L, 0, "0.1"},
      {1.0L / 3, 3, "0.3333"},
      {99.995L, 1, "100.00"},
      {9.9999e25L, 1, "1.00e+26"},
      {std::numeric_limits<Extended>::max(), 0, "1.18973149535723177e+4932"},
      {std::numeric_limits<Extended>::denorm_min(), 0, "3.6451995318824746e-4951"},
      {std::numeric_limits<Extended>::denorm_min(), 1, "3.65e-4951"},
  };
  for (const auto& c : cases) {
    // The value goes through double only for the trace message. The comparison still uses the full
    // Extended value.
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << double(c.value));
    EXPECT_EQ(FormatNumber(DisplayMode(c.mode), c.value, usEnglish()), c.text);
  }
}

TEST(FormatNumber, RoundsHalfAwayFromZeroOnExactValue) {
  // 2^63 + 2^62 ... exact 19-digit integers that end in 5 are ties at 18 digits.
  EXPECT_EQ(FormatNumber(DisplayMode::Currency, 1234567890123456785.0L, usEnglish()),
            "1.23456789012345679E18");
  // A tie rounds to the same magnitude on both sides, so only the sign differs.
  EXPECT_EQ(FormatNumber(DisplayMode::Currency, -1234567890123456785.0L, usEnglish()),
            "-1.23456789012345679E18");
  // 0.5 and 2.5 at zero decimals are exact ties: away from zero, not to even.
  // 0.005 is slightly above in binary.
  EXPECT_EQ(FormatNumber(DisplayMode::Fixed2, 0.005L, usEnglish()), "0.01");
  // 0.375 is exact in binary, so it is a true tie at two places and rounds up to 0.38.
  EXPECT_EQ(FormatNumber(DisplayMode::Fixed2, 0.375L, usEnglish()), "0.38");
  // Round-half-to-even would give 0.62 here. The expected 0.63 shows ties go away from zero.
  EXPECT_EQ(FormatNumber(DisplayMode::Fixed2, 0.625L, usEnglish()), "0.63");
  // The negative tie rounds away from zero too, to -0.63 rather than -0.62.
  EXPECT_EQ(FormatNumber(DisplayMode::Fixed2, -0.625L, usEnglish()), "-0.63");
  // A value that reaches 1e19 only through the rounding to 18 digits.
  EXPECT_EQ(FormatNumber(DisplayMode::Float, 9999999999999999999.0L, usEnglish()), "1E19");
  // Just below 1e18 rounds up into the general form.
  EXPECT_EQ(FormatNumber(DisplayMode::Float, 999999999999999999.5L, usEnglish()), "1E18");
}

TEST(FormatNumber, CommaDecimalAndPointThousands) {
  RegionalSettings german;
  german.decimalSeparator = ",";
  german.thousandsSeparator = ".";
  german.currencySymbol = "\u20AC";
  // Pattern 3 puts the symbol after the amount with a space, as in "1.50 $" in the pattern table
  // below.
  german.positiveCurrencyPattern = 3;
  // Pattern 8 is "-1.50 $": a leading minus, then the amount, a space and the symbol.
  german.negativeCurrencyPattern = 8;
  EXPECT_EQ(FormatNumber(DisplayMode::Float, 1234567.5L, german), "1.234.567,5");
  EXPECT_EQ(FormatNumber(DisplayMode::Fixed2, 1234567.5L, german), "1.234.567,50");
  EXPECT_EQ(FormatNumber(DisplayMode::Ungrouped, 1234567.5L, german), "1234567,5");
  // The exponent form also uses the regional decimal separator.
  EXPECT_EQ(FormatNumber(DisplayMode::Float, 1.5e25L, german), "1,5e+25");
  EXPECT_EQ(FormatNumber(DisplayMode::Float, 1.2345678901234567e18L, german),
            "1,23456789012346E18");
  // Tracing 1234.5 in currency: two places gives 1234,50, grouping by "." gives 1.234,50, then
  // pattern 3 appends a space and "€".
  EXPECT_EQ(FormatNumber(DisplayMode::Currency, 1234.5L, german), "1.234,50 \u20AC");
  EXPECT_EQ(FormatNumber(DisplayMode::Currency, -1234.5L, german), "-1.234,50 \u20AC");
}

TEST(FormatNumber, AllCurrencyPatterns) {
  RegionalSettings r;
  // The index in this array is the pattern number. Every entry formats 1.5 with the default symbol
  // and separators.
  const char* positive[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  for (int p = 0; p < 4; ++p) {
    r.positiveCurrencyPattern = p;
    EXPECT_EQ(FormatNumber(DisplayMode::Currency, 1.5L, r), positive[p]) << "pattern " << p;
  }
  // The index in this array is the negative pattern number, 0 to 15. For example, pattern 0 wraps
  // the symbol and amount in parentheses, and pattern 3 puts the minus at the very end.
  const char* negative[] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                            "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                            "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
  for (int p = 0; p < 16; ++p) {
    r.negativeCurrencyPattern = p;
    EXPECT_EQ(FormatNumber(DisplayMode::Currency, -1.5L, r), negative[p]) << "pattern " << p;
  }
}

TEST(FormatNumber, ContextDrivesFormatValue) {
  EngineContext context;
  // FormatValue reads both the display mode and the regional settings from the context it is
  // given.
  context.fixFloat = DisplayMode::Fixed2;
  context.regional.decimalSeparator = ",";
  EXPECT_EQ(FormatValue(12.5L, context), "12,50");
  // A second, default context still gives the point and Float text. The changes made above belong
  // to the first object only.
  const EngineContext other;
  EXPECT_EQ(FormatValue(12.5L, other), "12.5") << "another context is not affected";
}

TEST(DisplayModeFromCode, StoredCodes) {
  struct Row {
    int code;
    DisplayMode mode;
  };
  // Code 5 maps to Float here, even though DisplayMode(5) in the format table means the ungrouped
  // mode. Codes outside 0 to 4 also fall back to Float.
  const Row rows[] = {
      {0, DisplayMode::Float},
      {1, DisplayMode::Fixed2},
      {2, DisplayMode::Fixed3},
      {3, DisplayMode::Fixed4},
      {4, DisplayMode::Currency},
      {5, DisplayMode::Float},  // the conversion data's mode is no menu choice
      {-1, DisplayMode::Float},
      {9, DisplayMode::Float},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(displayModeFromCode(row.code), row.mode);
  }
}

}  // namespace
