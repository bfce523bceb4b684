#include "engine/textvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TextToValue, Grammar) {
  struct Case {
    const char* text;
    bool converts;
    Extended value;
  };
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
      EXPECT_EQ(std::signbit(*v), std::signbit(c.value));
    }
  }
}

TEST(TextToValue, ExtendedRangeEdges) {
  EXPECT_EQ(TextToValue("1.18973149535723176502e4932", "."), std::numeric_limits<Extended>::max());
  EXPECT_FALSE(TextToValue("1.18973149535723176509e4932", "."));
  const auto tiny = TextToValue("4e-4951", ".");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(*tiny, std::numeric_limits<Extended>::denorm_min());
}

TEST(TextToValue, RegionalSeparator) {
  EXPECT_EQ(TextToValue("1,5", ","), 1.5L);
  EXPECT_FALSE(TextToValue("1.5", ","));
}

TEST(TextToValue, CorrectlyRoundedLikeTheLibrary) {
  for (const char* text :
       {"0.3", "2.2250738585072014e-308", "9007199254740993", "18446744073709551617",
        "3.14159265358979323846264338327950288", "1e27", "1e28", "123456789.123456789e-20"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(*TextToValue(text, "."), std::strtold(text, nullptr));
  }
}

}  // namespace
