// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/calcstate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/enginecontext.h"

namespace {

class CalcStateTest : public ::testing::Test {
 protected:
  EngineContext context;

  // Each character becomes one entry call on the same state, using the context's separator
  // settings; characters outside the five are skipped.
  TCalcState typed(const std::string& keys) const {
    TCalcState s;
    for (char c : keys) {
      // clang-format off
      if (c >= '0' && c <= '9') s.AppendDigit(c - '0', context);
      else if (c == '.') s.AppendPoint(context);
      else if (c == 'e') s.AppendExponent(context);
      else if (c == 's') s.ChangeSign(context);
      else if (c == 'b') s.Backspace(context);
      // clang-format on
    }
    return s;
  }
};

TEST_F(CalcStateTest, FreshStateIsClear) {
  TCalcState s = TCalcState::Create();
  EXPECT_EQ(s.Text, "0");
  EXPECT_EQ(s.Value, 0);
  EXPECT_EQ(s.Operand, 0);
  // 15 is the code that ApplyBinary treats as no operator.
  EXPECT_EQ(s.PendingOp, 15);
  EXPECT_EQ(s.LineOp, 15);
  EXPECT_EQ(s.State, 0);
  EXPECT_EQ(s.EventIndex, 0);
  EXPECT_EQ(s.Memory, 0);
  EXPECT_TRUE(s.IsClear());
}

// Reset clears the entry and any pending work but not Memory or EventIndex; a nonzero LineValue
// alone makes a state not clear.
TEST_F(CalcStateTest, ResetKeepsMemoryAndEventIndex) {
  TCalcState s = typed("42");
  s.Memory = 9;
  s.EventIndex = 7;
  s.PendingOp = 13;
  s.Reset();
  EXPECT_TRUE(s.IsClear());
  EXPECT_EQ(s.Memory, 9);
  EXPECT_EQ(s.EventIndex, 7);
  s.LineValue = 1;
  EXPECT_FALSE(s.IsClear()) << "a line value is not clear";
}

TEST_F(CalcStateTest, CreateLineCopiesEverythingButLineValue) {
  TCalcState s = typed("12.5");
  s.Memory = 3;
  s.EventIndex = 4;
  s.LineValue = 12;
  TCalcState line = TCalcState::CreateLine(s, 99);
  EXPECT_EQ(line.LineValue, 99);
  line.LineValue = 12;
  EXPECT_EQ(line, s);
}

struct EntryCase {
  const char* keys;  // digits, '.', 'e', 's' sign, 'b' backspace
  const char* text;
  Extended value;
};

// Leading zeros are dropped, a minus sign on zero keeps a negative zero, and a digit that would
// pass 18 digits or leave the exponent's range is refused, so 1e49321 stops at 1e4932 and 2e4932
// stops at 2e493.
TEST_F(CalcStateTest, EntryTextAndValueAgree) {
  const EntryCase cases[] = {
      {"007", "7", 7},
      {"000", "0", 0},
      {"s0", "-0", -0.0L},
      {"s05", "-05", -5},
      {"1.5e3", "1.5e3", 1500},
      {"1.5e3s", "1.5e-3", 0.0015L},
      {"1.5e3ss", "1.5e3", 1500},
      {"s", "-", -0.0L},
      {"ss", "0", 0},
      {"0.5b", "0.", 0},
      {"7b", "0", 0},
      {"1esb", "1e", 1},
      {"1e", "1e", 1},
      {"1es", "1e-", 1},
      {"s5b", "-", -0.0L},
      {"s.b", "-", -0.0L},
      {"s.5", "-.5", -0.5L},
      {"123456789012345678", "123456789012345678", 123456789012345678.0L},
      {"1234567890123456789", "123456789012345678", 123456789012345678.0L},
      {"1e4932", "1e4932", 1e4932L},
      {"1e49321", "1e4932", 1e4932L},
      {"2e4932", "2e493", 2e493L},
      {"5es4940", "5e-494", 5e-494L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const TCalcState s = typed(c.keys);
    EXPECT_EQ(s.Text, c.text);
    EXPECT_EQ(s.Value, c.value);
    // Negative zero equals zero, so only signbit tells the two apart.
    EXPECT_EQ(std::signbit(s.Value), std::signbit(c.value));
  }
}

TEST_F(CalcStateTest, DigitLimitCountsDigitsOnly) {
  const char* eighteen = "123456789012345678";
  for (const char* prefix : {"", "s", "0.", "1."}) {
    SCOPED_TRACE(prefix);
    TCalcState s = typed(prefix);
    int accepted = 0;
    while (s.AppendDigit(7, context)) ++accepted;
    // A typed point leaves a leading 0, as in 0., and that 0 counts among the 18 digits; a sign
    // counts for nothing.
    const int typedDigits = std::string(prefix).find('.') != std::string::npos ? 1 : 0;
    EXPECT_EQ(accepted + typedDigits, 18);
  }
  TCalcState withExponent = typed(std::string(eighteen).substr(0, 16) + "e");
  int exponentDigits = 0;
  while (withExponent.AppendDigit(0, context)) ++exponentDigits;
  // 16 digits before the exponent and 6 in it make 22.
  EXPECT_EQ(exponentDigits, 6) << "22 digits in all once an exponent is typed";
}

TEST_F(CalcStateTest, CommaSeparatorIsUsedForEntry) {
  context.regional.decimalSeparator = ",";
  TCalcState s = typed("12.5");
  EXPECT_EQ(s.Text, "12,5");
  EXPECT_EQ(s.Value, 12.5L);
  EXPECT_TRUE(s.HasDecimalSeparator(context));
  // Two backspaces remove the 5 and then the comma, leaving a whole number.
  s.Backspace(context);
  s.Backspace(context);
  EXPECT_EQ(s.Text, "12");
  EXPECT_FALSE(s.HasDecimalSeparator(context));
}

// SetValue keeps the mode in force when it runs and formats lazily: Text stays empty until the
// display is read, and the display keeps that mode after the context changes.
TEST_F(CalcStateTest, SetValueShowsInTheModeItWasComputedIn) {
  TCalcState s;
  context.fixFloat = DisplayMode::Fixed3;
  s.SetValue(1234.5L, context);
  EXPECT_EQ(s.displayText(context), "1,234.500");
  EXPECT_EQ(s.Value, 1234.5L);
  EXPECT_EQ(s.Text, "") << "nothing is formatted before the display is read";
  context.fixFloat = DisplayMode::Fixed2;
  EXPECT_EQ(s.displayText(context), "1,234.500")
      << "read later, still in the mode it was computed in, until the next computation";
}

TEST_F(CalcStateTest, TypedTextIsTheDisplay) {
  context.fixFloat = DisplayMode::Fixed2;
  const TCalcState s = typed("1.50");
  EXPECT_EQ(s.displayText(context), "1.50");
  // Fixed2 would show 1.50 for both values, yet 1.5 stays as typed.
  EXPECT_EQ(typed("1.5").displayText(context), "1.5") << "typed text is never reformatted";
}

}  // namespace
