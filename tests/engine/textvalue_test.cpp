// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/textvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(TextToValue, Grammar) {
  struct Case {
    const char* text;
    bool converts;
    Extended value;
  };
  // The grammar these rows show: spaces around the number are allowed, and there is at most one
  // leading sign. Digits are optional on either side of the separator, as long as the text is not
  // only a sign. A trailing "e" or "e-" with no digits is ignored. Any other stray character
  // refuses the text. Overflow such as 1e4933 is refused, but underflow gives zero.
  const Case cases[] = {
      {"5", true, 5},
      {"5.", true, 5},
      {".", true, 0},
      {"-.", true, -0.0L},
      {"-.5", true, -0.5L},
      {"  +12.25  ", true, 12.25L},
      {"5e", true, 5},
      {"5e-", true, 5},
      {"1.5E3", true, 1500},
      {"1e-3", true, 0.001L},
      {"0.1", true, 0.1L},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"e5", false, 0},
      {"1..2", false, 0},
      {"1,5", false, 0},
      {"1 2", false, 0},
      {"1e5x", false, 0},
      {"--1", false, 0},
      {"1e4933", false, 0},
      {"1e-99999", true, 0},
      {"1e4932", true, 1e4932L},
      {"123456789012345678901234567890", true, 123456789012345678901234567890.0L},
      {"0.000000000000000000000000000001", true, 1e-30L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = TextToValue(c.text, ".");
    ASSERT_EQ(v.has_value(), c.converts);
    if (v) {
      EXPECT_EQ(*v, c.value);
      // EXPECT_EQ treats -0 and +0 as equal, so the sign bit is checked separately, for example to
      // catch "-." giving negative zero.
      EXPECT_EQ(std::signbit(*v), std::signbit(c.value));
    }
  }
}

TEST(TextToValue, ExtendedRangeEdges) {
  // These digits round to the largest finite Extended. The next case rounds past it, out of range,
  // and is refused.
  EXPECT_EQ(TextToValue("1.18973149535723176502e4932", "."), std::numeric_limits<Extended>::max());
  EXPECT_FALSE(TextToValue("1.18973149535723176509e4932", "."));
  const auto tiny = TextToValue("4e-4951", ".");
  // 4e-4951 lies nearest the smallest subnormal, so it rounds to denorm_min rather than to zero.
  ASSERT_TRUE(tiny);
  EXPECT_EQ(*tiny, std::numeric_limits<Extended>::denorm_min());
}

TEST(TextToValue, RegionalSeparator) {
  EXPECT_EQ(TextToValue("1,5", ","), 1.5L);
  // The regional separator replaces the point instead of being added to it, so "1.5" is refused.
  EXPECT_FALSE(TextToValue("1.5", ","));
}

TEST(TextToValue, CorrectlyRoundedLikeTheLibrary) {
  for (const char* text :
       {"0.3", "2.2250738585072014e-308", "9007199254740993", "18446744073709551617",
        "3.14159265358979323846264338327950288", "1e27", "1e28", "123456789.123456789e-20"}) {
    SCOPED_TRACE(text);
    // The dereference relies on every one of these texts converting. The results must match
    // strtold bit for bit.
    EXPECT_EQ(*TextToValue(text, "."), std::strtold(text, nullptr));
  }
}

TEST(PlainNumber, ReadsOnlyThePlainTypedForm) {
  struct Case {
    const char* text;
    const char* separator;
    bool plain;
    std::uint64_t digits;
    int digitCount;
    int fractionDigits;
    bool negative;
  };
  // The plain form is an optional "-", up to 19 digits, and at most one one-character separator.
  // "digits" packs every digit with the separator removed, and "digitCount" counts leading zeros
  // too, so "007.50" gives 750, 5 and 2.
  const Case cases[] = {
      {"5", ".", true, 5, 1, 0, false},
      {"-", ".", false, 0, 0, 0, false},
      {"-.", ".", true, 0, 0, 0, true},
      {"007.50", ".", true, 750, 5, 2, false},
      {"-12,5", ",", true, 125, 3, 1, true},
      {"1234567890123456789", ".", true, 1234567890123456789u, 19, 0, false},
      {"12345678901234567890", ".", false, 0, 0, 0, false},  // 20 digits
      {"1e5", ".", false, 0, 0, 0, false},
      {"+5", ".", false, 0, 0, 0, false},
      {" 5", ".", false, 0, 0, 0, false},
      {"1.2.3", ".", false, 0, 0, 0, false},
      {"1.5", "", false, 0, 0, 0, false},
      {"1::5", "::", false, 0, 0, 0, false},  // a longer separator: the general reading
      {"1e5", "e", false, 0, 0, 0, false},    // a separator that could be read as an exponent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with separator " + c.separator);
    const auto plain = readPlainNumber(c.text, c.separator);
    ASSERT_EQ(plain.has_value(), c.plain);
    if (!plain) continue;
    EXPECT_EQ(plain->digits, c.digits);
    EXPECT_EQ(plain->digitCount, c.digitCount);
    EXPECT_EQ(plain->fractionDigits, c.fractionDigits);
    EXPECT_EQ(plain->negative, c.negative);
  }
}

// The typed number's value, read in one pass or grown digit by digit, is the very
// extended value (all 80 bits, the sign of zero too) that the library's correctly
// rounded conversion gives for the text.
TEST(PlainNumber, SameBitsAsTheLibraryDigitByDigit) {
  std::mt19937_64 random(18);
  // Compares only the first 10 bytes, the 80 bits of the value. This leaves out any padding after
  // it, which could differ between equal values.
  const auto sameBits = [](Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; };
  for (int round = 0; round < 20000; ++round) {
    std::string text = random() % 4 == 0 ? "-" : "";
    // The typed value starts from "0" or "-0", so the sign is already there when the first digit
    // arrives.
    auto typed = readPlainNumber(text.empty() ? "0" : "-0", ".");
    ASSERT_TRUE(typed);
    text += '0';
    const int digits = 1 + int(random() % 18);
    // pointAfter lies between 0 and digits, but the loop only runs i from 1 to digits - 1. So when
    // pointAfter is 0 or digits, the text gets no point.
    const int pointAfter = int(random() % std::uint64_t(digits + 1));
    for (int i = 1; i < digits; ++i) {
      if (i == pointAfter) {
        text += '.';
        // After the separator, the value is read again from the text rather than grown. The digits
        // after it then go through withDigit.
        typed = readPlainNumber(text, ".");
        ASSERT_TRUE(typed);
      }
      const int digit = int(random() % 10);
      text += char('0' + digit);
      typed = typed->withDigit(digit);
      SCOPED_TRACE(text);
      const Extended library = std::strtold(text.c_str(), nullptr);
      // The grown value is checked after each added digit, not only at the end.
      ASSERT_TRUE(sameBits(typed->value(), library));
      ASSERT_TRUE(sameBits(*TextToValue(text, "."), library));
    }
  }
}

}  // namespace
