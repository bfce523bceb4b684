// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/factortext.h"

#include <gtest/gtest.h>

#include "base/numarillerror.h"
#include "support/errorcapture.h"

namespace {

struct ComposeCase {
  const char* t1;
  const char* t2;
  const char* result;
};

// Letters decide the operation: two multiplies or two divides multiply their numbers, and a mixed
// pair divides one by the other. When the numbers match, as with x3 then d3, the second letter is
// kept.
TEST(FactorText, ComposesByTheTable) {
  const RegionalSettings regional;
  const ComposeCase cases[] = {
      {"x12", "x3", "x36"},         {"x3", "d12", "d4"}, {"x12", "d3", "x4"},
      {"d3", "x12", "x4"},          {"d12", "x3", "d4"}, {"d12", "d3", "d36"},
      {"x3", "d3", "d1"},           {"d3", "x3", "x1"},  {"x2", "x3", "x6"},
      {"x1e10", "x1e10", "x1e+20"}, {"d3", "x1", "d3"},  {"x1", "d3", "d3"},
      {"x0.5", "x0.5", "x0.25"},
  };
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(std::string(c.t1) + " then " + c.t2);
    EXPECT_EQ(FactorText::compose(c.t1, c.t2, regional), c.result);
  }
}

// Under a comma separator a factor written with "." does not read, so number gives nullopt.
TEST(FactorText, UsesTheDecimalSeparator) {
  RegionalSettings regional;
  regional.decimalSeparator = ",";
  EXPECT_EQ(FactorText::compose("x2,5", "x0,5", regional), "x1,25");
  EXPECT_EQ(FactorText::number("x2.5", ","), std::nullopt);
}

// errorOf captures the message of the error the call raises: d0 leads to dividing by zero, d0 with
// x0 to 0 divided by 0, and huge exponents to overflow.
TEST(FactorText, ArithmeticFailuresRaise) {
  const RegionalSettings regional;
  struct Failure {
    const char* t1;
    const char* t2;
    const char* message;
  };
  const Failure failures[] = {
      {"d0", "x5", "Floating point division by zero"},
      {"d0", "x0", "Invalid floating point operation"},
      {"x1e4000", "x1e4000", "Floating point overflow"},
      {"d1e-4000", "x1e4000", "Floating point overflow"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(std::string(f.t1) + " then " + f.t2);
    EXPECT_EQ(errorOf([&] { FactorText::compose(f.t1, f.t2, regional); }), f.message);
  }
}

// A divide gives the reciprocal of its number, and the letter is read without regard to case. A
// special code gives its digit, and d0 throws rather than dividing by zero.
TEST(FactorText, SizeValueIsTheNumberOrItsReciprocal) {
  EXPECT_EQ(FactorText::sizeValue("x12", "."), 12);
  EXPECT_EQ(FactorText::sizeValue("d4", "."), 0.25L);
  EXPECT_EQ(FactorText::sizeValue("D4", "."), 0.25L);
  EXPECT_EQ(FactorText::sizeValue("s3", "."), 3);
  EXPECT_THROW(FactorText::sizeValue("d0", "."), NumarillError);
}

}  // namespace
