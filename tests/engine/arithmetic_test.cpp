// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Codes 10 to 14 are divide, multiply, subtract, add and power, and 15 returns the fourth
// argument, 99 here; other codes fail with their number in the message. Zero by zero reports the
// square root text, underflow to zero is no failure, a power of one returns even the largest
// value, and 10 to the -5000 fails as too large rather than giving a tiny number.
TEST(Arithmetic, BinaryOperatorsAndFailures) {
  const Extended max = std::numeric_limits<Extended>::max();
  struct Case {
    const char* name;
    int code;
    Extended a, b;
    Extended value;
    const char* error;
  };
  const Case cases[] = {
      {"divide", 10, 7, 2, 3.5L, ""},
      {"multiply", 11, 6, 7, 42, ""},
      {"subtract", 12, 1, 3, -2, ""},
      {"add", 13, 0.1L, 0.2L, 0.1L + 0.2L, ""},
      {"no operator gives third", 15, 1, 2, 99, ""},
      {"divide by zero", 10, 1, 0, 0, "Division by zero"},
      {"zero by zero", 10, 0, 0, 0, "Sqrt undefined for negative"},
      {"overflow", 11, max, 2, 0, "Result is too large"},
      {"underflow is no failure", 11, 1e-4000L, 1e-4000L, 0, ""},
      {"power zero exponent", 14, 0, 0, 1, ""},
      {"power of zero", 14, 0, 5, 0, ""},
      {"integer power", 14, -2, 3, -8, ""},
      {"negative integer power", 14, 2, -2, 0.25L, ""},
      {"power one never overflows", 14, max, 1, max, ""},
      {"zero to negative integer", 14, 0, -1, 0, "Division by zero"},
      {"zero to negative fraction", 14, 0, -0.5L, 0, "Division by zero"},
      {"negative to fraction", 14, -8, 1.0L / 3, 0, "Sqrt undefined for negative"},
      {"fractional power", 14, 16, 0.5L, 4, ""},
      {"power overflow", 14, 10, 5000, 0, "Result is too large"},
      {"squaring overflows before reciprocal", 14, 10, -5000, 0, "Result is too large"},
      {"illegal code", 16, 1, 2, 0,
       "Illegal input (16) to binary operator handler in Machine function."},
      {"illegal negative code", -3, 1, 2, 0,
       "Illegal input (-3) to binary operator handler in Machine function."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Computed r = ApplyBinary(c.code, c.a, c.b, 99);
    EXPECT_EQ(r.error, c.error);
    // A failed result's value is not compared.
    if (r.ok()) {
      EXPECT_EQ(r.value, c.value);
    }
  }
  // Exponents beyond 2^31 - 1 go through e^(B ln A).
  const Computed huge = ApplyBinary(14, 1.0000001L, 3e9L, 0);
  ASSERT_TRUE(huge.ok());
  EXPECT_NEAR(double(huge.value / 1.9424e130L), 1.0, 1e-4);
}

// 20 negates, 21 takes the square root and 22 the reciprocal; the reciprocal of the smallest
// denormal is too large.
TEST(Arithmetic, UnaryOperatorsAndFailures) {
  EXPECT_EQ(ApplyUnary(20, 5).value, -5);
  EXPECT_EQ(ApplyUnary(21, 2).value, std::sqrt(2.0L));
  EXPECT_EQ(ApplyUnary(22, 4).value, 0.25L);
  EXPECT_EQ(ApplyUnary(21, -1).error, "Sqrt undefined for negative");
  EXPECT_EQ(ApplyUnary(22, 0).error, "Division by zero");
  EXPECT_EQ(ApplyUnary(22, std::numeric_limits<Extended>::denorm_min()).error,
            "Result is too large");
  EXPECT_EQ(ApplyUnary(23, 1).error,
            "Illegal input (23) to unary operator handler in Machine function.");
}

// A division by zero done outside the checked functions leaves a floating point flag set; the
// later checked calls must still succeed, so a flag set before them does not count as their
// failure.
TEST(Arithmetic, FlagsLeftByEarlierWorkDoNotLeak) {
  volatile Extended zero = 0;
  volatile Extended sink = 1 / zero;  // raises division by zero outside any check
  (void)sink;
  EXPECT_TRUE(ApplyBinary(13, 1, 2, 0).ok());
  EXPECT_TRUE(checkedAdd(1, 2).ok());
  EXPECT_EQ(percentage(200, 10).value, 20);
}

}  // namespace
