// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "engine/arithmetic.h"
#include "engine/decimal128.h"
#include "engine/numberformat.h"
#include "engine/textvalue.h"
#include "vectortape.h"

// The decimal arithmetic: the same machine on decimal128 numbers.
namespace {

// The order matches the five columns of the format table below, so index m is mode m.
const DisplayMode kModes[] = {DisplayMode::Float, DisplayMode::Fixed2, DisplayMode::Fixed3,
                              DisplayMode::Fixed4, DisplayMode::Currency};

template <class Num>
std::string display(const std::string& keys, DisplayMode mode = DisplayMode::Float) {
  // A fresh calculator for each call, so no memory or tape carries over between rows.
  BasicCalculator<Num> calc;
  calc.context.fixFloat = mode;
  calc.keys(keys);
  return calc.display();
}

// The binary column shows the residue of binary fractions, such as 0.939999999999997726 for 0.94;
// decimal128 holds the typed cents exactly, so the difference is exact.
TEST(DecimalArithmetic, MoneySumsHaveNoResidue) {
  const struct {
    const char* keys;
    const char* binary;
    const char* decimal;
  } rows[] = {
      {"86251.76-86250.82=", "0.939999999999997726", "0.94"},
      {"123456789.01-123456789=", "0.010000000002037268", "0.01"},
      {"1189390.24-1183760.67=", "5,629.57000000000005", "5,629.57"},
      {"504.99-375-35-5-30-59.99=", "-0.00000000000000001", "0"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(display<Extended>(row.keys), row.binary) << row.keys;
    EXPECT_EQ(display<Decimal128>(row.keys), row.decimal) << row.keys;
  }
}

TEST(DecimalArithmetic, BothArithmeticsAgreeOnExactNumbersAndErrors) {
  // Integers, halves, quarters and the errors: the same text in every format,
  // and the same tape.
  const char* const rows[] = {
      "2+3=",
      "1234567*89=",
      "7/2=",
      "1/4=",
      "0.25*0.5=",
      "1.5^3=",
      "2^-2=",
      "2^10=",
      "9@",
      "6.25@",
      "4r",
      "200+50%",
      "10-2.75=",
      "-3.5*2=",
      "[+/-]2.5+1=",
      "1/0=",
      "5-5=r",
      "[+/-]4@",
      "0^-1=",
      "12[MS]3[M+][MR]",
      "2.5[M-][MR]",
      "1e3+1=",
      "3+4==",
      "0.5^2^2=",
      "1e20*10=",
      "1e-25/4=",
      "123456789012345678+0=",
  };
  // Each row runs in every mode, and display, tape texts and event log must all match, so the
  // decimal machine changes only the number type.
  for (const char* keys : rows) {
    for (const DisplayMode mode : kModes) {
      BasicCalculator<Extended> binary;
      BasicCalculator<Decimal128> decimal;
      binary.context.fixFloat = decimal.context.fixFloat = mode;
      binary.keys(keys);
      decimal.keys(keys);
      EXPECT_EQ(decimal.display(), binary.display()) << keys << " in mode " << int(mode);
      EXPECT_EQ(decimal.texts(), binary.texts()) << keys << " in mode " << int(mode);
      EXPECT_EQ(decimal.log, binary.log) << keys;
    }
  }
}

TEST(DecimalArithmetic, StepsAreDecimal128Operations) {
  const struct {
    const char* keys;
    const char* display;
  } rows[] = {
      // 34 digits, correctly rounded, shown with 18.
      {"2@", "1.41421356237309505"},
      {"1/3=", "0.333333333333333333"},
      {"0.1*3=-0.3=", "0"},
      {"0.1+0.2=", "0.3"},
      {"1.005*1000=", "1,005"},
      // A power with an exponent that is no integer goes through the 80-bit format.
      {"2^0.5=", "1.41421356237309505"},
      // Beyond decimal128's range, and results too small for it.
      {"1e6000*1e200=", "Result is too large"},
      {"1e5000*1e100=", "1e+5100"},
      {"1e6000r[MS]*[MR]=", "0"},
      {"9e6144[MS][M+]", "Result is too large"},
  };
  for (const auto& row : rows) EXPECT_EQ(display<Decimal128>(row.keys), row.display) << row.keys;
}

// The 35-digit rows round to 34 digits with ties to even: ...345 keeps its 4, ...355 turns its 5
// into 6, and both gain exponent +1.
TEST(DecimalArithmetic, TypedTextConvertsExactly) {
  const struct {
    const char* text;
    const char* exact;  // as the library writes the value
  } rows[] = {
      {"0.1", "+1E-1"},
      {"86251.76", "+8625176E-2"},
      {"-1.50", "-150E-2"},
      {"1e-3", "+1E-3"},
      {"12345678901234567890123456789012345", "+1234567890123456789012345678901234E+1"},
      {"12345678901234567890123456789012355", "+1234567890123456789012345678901236E+1"},
  };
  for (const auto& row : rows) {
    const auto value = TextToDecimal(row.text, ".");
    ASSERT_TRUE(value) << row.text;
    const DecimalDigits digits = exactDigits(*value);
    const auto reference = decimalFromCText(row.exact);
    ASSERT_TRUE(reference);
    EXPECT_EQ(exactDigits(*reference).digits.view(), digits.digits.view()) << row.text;
    EXPECT_EQ(exactDigits(*reference).exponent, digits.exponent) << row.text;
    EXPECT_EQ(value->signBit(), reference->signBit()) << row.text;
  }
  // 1e6145 lies beyond decimal128's range and gives no value, while 1e-7000 is too small and reads
  // as zero.
  EXPECT_FALSE(TextToDecimal("1e6145", "."));
  EXPECT_TRUE(TextToDecimal("1e-7000", ".")->isZero());
}

// Fixed and currency modes round halves away from zero, so 0.125 becomes 0.13 and -2.345 becomes
// -2.35. Currency puts negatives in parentheses, and -0.004 rounded to two places loses its minus
// sign. Float shows at most 18 decimals, so 1.5e-18 rounds up to 2 in the last of them.
TEST(DecimalArithmetic, FormatsTheExactValueInEveryMode) {
  const RegionalSettings regional;
  const struct {
    const char* text;
    const char* shown[5];
  } rows[] = {
      {"0.125", {"0.125", "0.13", "0.125", "0.1250", "$0.13"}},
      {"-2.345", {"-2.345", "-2.35", "-2.345", "-2.3450", "($2.35)"}},
      {"1234567.891",
       {"1,234,567.891", "1,234,567.89", "1,234,567.891", "1,234,567.8910", "$1,234,567.89"}},
      {"0.0000000000000000015", {"0.000000000000000002", "0.00", "0.000", "0.0000", "$0.00"}},
      {"0.00000000000000000015", {"0", "0.00", "0.000", "0.0000", "$0.00"}},
      {"0.0000000000000000001", {"1e-19", "1.00e-19", "1.000e-19", "1.0000e-19", "$0.00"}},
      {"-0.004", {"-0.004", "0.00", "-0.004", "-0.0040", "$0.00"}},
      {"1.0000000000000000005", {"1", "1.00", "1.000", "1.0000", "$1.00"}},
  };
  for (const auto& row : rows) {
    const auto value = TextToDecimal(row.text, ".");
    ASSERT_TRUE(value) << row.text;
    for (int m = 0; m < 5; ++m)
      EXPECT_EQ(FormatNumber(kModes[m], *value, regional), row.shown[m])
          << row.text << " in mode " << m;
  }
}

}  // namespace
