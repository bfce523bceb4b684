// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "vectortape.h"

namespace {

// state is the State value expected after the last key.
struct KeyCase {
  const char* name;
  const char* keys;
  const char* display;
  std::vector<std::string> tape;
  int state;
};

// gtest prints a failing parameter through this, so failures show the case name instead of raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MachineKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MachineKeys, DisplayTapeAndState) {
  const KeyCase& c = GetParam();
  // Each case starts from a fresh calculator.
  Calculator calc;
  calc.keys(c.keys);
  EXPECT_EQ(calc.display(), c.display);
  EXPECT_EQ(calc.texts(), c.tape);
  EXPECT_EQ(calc.state.State, c.state);
}

// Tape lines are the value then the operator, with T marking a total. Operators apply left to
// right, so 2+3*4 is (2+3)*4 = 20. Equals right after an operator reuses the shown value, so 5+=
// gives 5+5 = 10, while a changed operator divides the running 6 by 4 = 1.5. Percent takes that
// share of the pending left value, 10% of 200 = 20, then = adds it for 220. Repeated equals
// repeats the last operand.
const KeyCase kKeyCases[] = {
    {"left_to_right_no_precedence", "2+3*4=", "20", {"2 +", "3 *", "4 =", "20 T"}, csResult},
    {"equals_after_operator_doubles", "5+=", "10", {"5 +", "5 =", "10 T"}, csResult},
    {"equals_after_changed_operator_divides",
     "2+4/=",
     "1.5",
     {"2 +", "4 /", "6 =", "1.5 T"},
     csResult},
    {"repeat_equals_adds_again", "2+3==", "8", {"2 +", "3 =", "5 T", "3 =", "8 T"}, csResult},
    {"repeat_equals_multiplies", "5*==", "125", {"5 *", "5 =", "25 T", "5 =", "125 T"}, csResult},
    {"repeat_equals_divides", "10/2==", "2.5", {"10 /", "2 =", "5 T", "2 =", "2.5 T"}, csResult},
    {"percent_after_plus", "200+10%", "20", {"200 +", "10 %"}, csComputed},
    {"percent_then_equals", "200+10%=", "220", {"200 +", "10 %", "20 =", "220 T"}, csResult},
    {"percent_with_nothing_pending", "50%", "0", {"50 %"}, csComputed},
    {"square_root", "9@", "3", {"9 sqrt"}, csComputed},
    {"square_root_then_sum", "9@+1=", "4", {"9 sqrt", "3 +", "1 =", "4 T"}, csResult},
    {"operator_replaced", "5+-3=", "2", {"5 -", "3 =", "2 T"}, csResult},
    {"clear_all_after_entry", "5c", "0", {"0 CA"}, csEntry},
    {"exponent_entry", "1.5e3+1=", "1,501", {"1,500 +", "1 =", "1,501 T"}, csResult},
    {"sign_after_operator_starts_negative_entry",
     "5+[+/-].5=",
     "4.5",
     {"5 +", "-0.5 =", "4.5 T"},
     csResult},
    {"digit_after_root_replaces_it", "5+9@2=", "7", {"5 +", "9 sqrt", "2 =", "7 T"}, csResult},
    {"point_after_root_starts_new_entry",
     "5+9@.5=",
     "5.5",
     {"5 +", "9 sqrt", "0.5 =", "5.5 T"},
     csResult},
    {"equals_after_root_uses_root", "5+9@=", "8", {"5 +", "9 sqrt", "3 =", "8 T"}, csResult},
    {"memory_add_during_entry", "5[M+]", "5", {"5 M+"}, csComputed},
    {"digit_after_memory_add_starts_new_number", "5[M+]7", "7", {"5 M+"}, csEntry},
    {"memory_recall_after_operator", "5[MS]+[MR]=", "10", {"5 MS", "5 +", "5 =", "10 T"}, csResult},
    {"memory_in_operator_state_keeps_state", "5+[M+]", "5", {"5 +", "5 M+"}, csOperator},
    {"memory_in_result_state_keeps_state",
     "2+3=[MS]",
     "5",
     {"2 +", "3 =", "5 T", "5 MS"},
     csResult},
    {"memory_clear_on_clear_calculator", "[MC]", "0", {"0 MC"}, csEntry},
    {"sign_of_result", "2+3=[+/-]", "-5", {"2 +", "3 =", "5 T", "5 \u00B1"}, csComputed},
    {"sign_of_computed_value", "9@[+/-]", "-3", {"9 sqrt", "3 \u00B1"}, csComputed},
    {"power_operator", "2^10=", "1,024", {"2 ^", "10 =", "1,024 T"}, csResult},
    {"negative_power", "2^[+/-]2=", "0.25", {"2 ^", "-2 =", "0.25 T"}, csResult},
    {"fractional_power", "16^.5=", "4", {"16 ^", "0.5 =", "4 T"}, csResult},
    {"zero_to_power_zero", "0^0=", "1", {"0 ^", "0 =", "1 T"}, csResult},
    {"digit_after_total_starts_new_calculation",
     "2+3=4=",
     "4",
     {"2 +", "3 =", "5 T", "4 =", "4 T"},
     csResult},
    {"clear_entry_keeps_pending_operation", "2+3[CE]4=", "6", {"2 +", "4 =", "6 T"}, csResult},
    {"backspace_edits_entry", "123[BS]+1=", "13", {"12 +", "1 =", "13 T"}, csResult},
    {"backspace_removes_point", "5.[BS]", "5", {}, csEntry},
    {"backspace_over_exponent_back_to_fraction", "5.2e[BS]", "5.2", {}, csFraction},
    {"backspace_over_exponent_back_to_entry", "5e[BS]", "5", {}, csEntry},
    {"clear_entry_leaves_fraction_state", "5.5[CE]", "0", {}, csEntry},
    {"reciprocal_of_result", "4=r", "0.25", {"4 =", "4 T", "4 1/x"}, csComputed},
};

// The generator names each instance after its name field, which gtest requires to hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, MachineKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct ErrorCase {
  const char* name;
  const char* keys;
  const char* message;
  std::vector<std::string> tape;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class MachineErrors : public ::testing::TestWithParam<ErrorCase> {};

// Every error leaves the state in csError with LineOp Error and ends the tape with a line in the
// same state, and the message is both the display and the context's lastErrorText.
TEST_P(MachineErrors, EntersErrorStateWithMessage) {
  const ErrorCase& c = GetParam();
  Calculator calc;
  calc.keys(c.keys);
  EXPECT_TRUE(calc.last.failed);
  EXPECT_EQ(calc.display(), c.message);
  EXPECT_EQ(calc.context.lastErrorText, c.message);
  EXPECT_EQ(calc.texts(), c.tape);
  EXPECT_EQ(calc.state.State, csError);
  EXPECT_EQ(calc.state.LineOp, CalcEvent::Error);
  EXPECT_EQ(calc.tape.lines.back().State, csError);
}

// Zero divided by zero reports the square root text, as ApplyBinary does. The memory difference
// subtracts -1e4932 from 1e4932, giving 2e4932, past the range.
const ErrorCase kErrorCases[] = {
    {"divide_by_zero", "5/0=", "Division by zero", {"5 /", "0 ERR"}},
    {"root_of_negative", "4[+/-]@", "Sqrt undefined for negative", {"-4 sqrt", "0 ERR"}},
    {"zero_divided_by_zero", "0/0=", "Sqrt undefined for negative", {"0 /", "0 ERR"}},
    {"negative_to_fractional_power",
     "8[+/-]^3r=",
     "Sqrt undefined for negative",
     {"-8 ^", "3 1/x", "0 ERR"}},
    {"reciprocal_of_typed_zero", "0r", "Division by zero", {"0 1/x", "0 ERR"}},
    {"reciprocal_of_computed_zero", "0[MS]r", "Division by zero", {"0 MS", "0 1/x", "0 ERR"}},
    {"zero_to_negative_power", "0^[+/-]2=", "Division by zero", {"0 ^", "0 ERR"}},
    {"zero_to_negative_fractional_power", "0^[+/-].5=", "Division by zero", {"0 ^", "0 ERR"}},
    {"overflow_of_product", "1e4932*1e4932=", "Result is too large", {"1e+4932 *", "0 ERR"}},
    {"overflow_of_power", "10^5000=", "Result is too large", {"10 ^", "0 ERR"}},
    {"overflow_of_memory_sum", "1e4932[M+][M+]", "Result is too large", {"1e+4932 M+", "0 ERR"}},
    {"overflow_of_memory_difference",
     "1e4932[M+][CE][+/-]1e4932[M-]",
     "Result is too large",
     {"1e+4932 M+", "0 ERR"}},
};

INSTANTIATE_TEST_SUITE_P(Errors, MachineErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& p) { return std::string(p.param.name); });

// In the error state a refused key adds no tape line but is still logged: the four events of 5/0=
// plus + make five. Only clear all leaves the state, writing a CA line and emptying lastErrorText.
TEST(MachineErrorState, RefusesOtherKeysRepeatingMessageAndClearsWithClearAll) {
  Calculator calc;
  calc.keys("5/0=");
  calc.keys("+");
  EXPECT_TRUE(calc.last.refused);
  EXPECT_TRUE(calc.last.failed);
  EXPECT_EQ(calc.display(), "Division by zero");
  EXPECT_EQ(calc.tape.count(), 2) << "no second error line";
  EXPECT_EQ(calc.log.size(), 5u) << "events in the error state are logged";
  calc.keys("c");
  EXPECT_FALSE(calc.last.failed);
  EXPECT_EQ(calc.display(), "0");
  EXPECT_EQ(calc.texts().back(), "0 CA");
  EXPECT_EQ(calc.context.lastErrorText, "");
  EXPECT_EQ(calc.state.State, csEntry);
}

TEST(MachineErrorState, DigitStartsNewEntryAndUnknownCodeIsRefused) {
  Calculator calc;
  calc.keys("5/0=");
  // An unknown code is refused here but is still stored in LineOp.
  calc.feed(100);
  EXPECT_TRUE(calc.last.refused);
  EXPECT_EQ(calc.state.LineOp, 100);
  calc.keys("7");
  EXPECT_EQ(calc.display(), "7");
  EXPECT_EQ(calc.state.State, csEntry);
  EXPECT_EQ(calc.context.lastErrorText, "");
}

// lastErrorText lives in each calculator's context, so one calculator's error neither hides
// another's ERR line nor is cleared by the other's clear all.
TEST(MachineErrorState, EachContextKeepsItsOwnError) {
  Calculator failed;
  Calculator other;
  failed.keys("5/0=");
  other.keys("8/0=");
  EXPECT_EQ(other.texts(), (std::vector<std::string>{"8 /", "0 ERR"}))
      << "an error elsewhere does not swallow this one's error line";
  other.keys("c");
  EXPECT_EQ(other.context.lastErrorText, "");
  failed.keys("+");
  EXPECT_EQ(failed.display(), "Division by zero") << "the message stays with its calculator";
  EXPECT_EQ(failed.context.lastErrorText, "Division by zero");
}

TEST(MachineErrorState, ErrorKeepsMemory) {
  Calculator calc;
  // Memory survives the error, and MR recalls it as a computed value.
  calc.keys("7[MS]5/0=");
  EXPECT_EQ(calc.state.Memory, 7);
  calc.keys("[MR]");
  EXPECT_EQ(calc.display(), "7");
  EXPECT_EQ(calc.state.State, csComputed);
}

struct RefusalCase {
  const char* name;
  const char* keys;  // the last key is the one refused
};

// All events but the last are fed and a snapshot is taken. The last key must then be refused
// without failing, change nothing but LineOp, and add neither a tape line nor a log entry, unlike
// keys refused in the error state, which are logged.
TEST(MachineRefusals, RefusedKeysChangeNothingButLineOp) {
  const RefusalCase cases[] = {
      {"clear_all_on_clear_calculator", "c"},
      {"exponent_on_zero", "e"},
      {"second_decimal_point", "1.5."},
      {"point_in_exponent", "1e5."},
      {"second_exponent", "1e5e"},
      {"point_after_backspace_over_exponent", "5.2e[BS]."},
      {"root_after_operator", "5+@"},
      {"percent_after_operator", "5+%"},
      {"backspace_after_operator", "5+[BS]"},
      {"sign_of_zero_total", "0=[+/-]"},
      {"root_of_zero_total", "0=@"},
      {"reciprocal_of_zero_total", "0=r"},
      {"backspace_after_total", "2=[BS]"},
      {"percent_after_total", "2=%"},
      {"exponent_after_total", "2=e"},
      {"sign_of_computed_zero", "0[MS][+/-]"},
      {"backspace_of_computed", "9@[BS]"},
      {"nineteenth_digit",
       "123456789012345678"
       "9"},
      {"nineteenth_digit_after_point",
       "1.23456789012345678"
       "9"},
      {"nineteenth_digit_negative",
       "[+/-]123456789012345678"
       "9"},
      {"fifth_exponent_digit",
       "1e4932"
       "1"},
      {"exponent_beyond_range",
       "2e493"
       "2"},
      {"negative_exponent_beyond_range",
       "5e[+/-]494"
       "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Calculator calc;
    const std::string keys = c.keys;
    // parseKeyText turns the key text into events, a bracketed name such as [+/-] being one event.
    const auto events = parseKeyText(keys).events;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) calc.feed(events[i]);
    const TCalcState before = calc.state;
    const auto lines = calc.tape.count();
    const auto logged = calc.log.size();
    calc.feed(events.back());
    EXPECT_TRUE(calc.last.refused);
    EXPECT_FALSE(calc.last.failed);
    EXPECT_EQ(calc.display(), before.displayText(calc.context));
    TCalcState expected = before;
    expected.LineOp = events.back();
    EXPECT_EQ(calc.state, expected);
    EXPECT_EQ(calc.tape.count(), lines);
    EXPECT_EQ(calc.log.size(), logged);
  }
}

// A line's EventIndex is that of the last event logged before it: the + line holds 0, the index of
// 5, and both lines from = hold 2, the index of 3. Before any event it is -1. The total line
// becomes the current line and the only selected one.
TEST(MachineLines, EventIndexIsLastLoggedEventAndTotalLineEndsSelected) {
  Calculator calc;
  calc.keys("5+");
  ASSERT_EQ(calc.tape.count(), 1);
  EXPECT_EQ(calc.tape.lines[0].EventIndex, 0);
  calc.keys("3=");
  ASSERT_EQ(calc.tape.count(), 3);
  EXPECT_EQ(calc.tape.lines[1].EventIndex, 2);
  EXPECT_EQ(calc.tape.lines[2].EventIndex, 2);
  EXPECT_EQ(calc.tape.lines[2].State, csResult);
  EXPECT_EQ(calc.tape.current, 2);
  EXPECT_EQ(calc.tape.selected, (std::vector<bool>{false, false, true}));

  Calculator first;
  first.keys("[MC]");
  EXPECT_EQ(first.tape.lines[0].EventIndex, -1);
}

TEST(MachineLines, LineSnapshotKeepsStateBeforeEvent) {
  Calculator calc;
  calc.keys("4[MS]6[M+]");
  // The line for M+ is a snapshot of the state before M+ ran.
  const TCalcState& line = calc.tape.lines[1];
  EXPECT_EQ(line.LineOp, CalcEvent::MemoryAdd);
  EXPECT_EQ(line.Memory, 4) << "the line holds the memory before the event";
  EXPECT_EQ(line.State, csEntry);
  EXPECT_EQ(line.Text, "6");
  EXPECT_EQ(calc.state.Memory, 10);
}

TEST(MachineLines, UnknownCodesAreIgnoredOutsideErrorState) {
  for (const char* keys : {"5", "5+", "5=", "5.", "9@", "5e"}) {
    SCOPED_TRACE(keys);
    Calculator calc;
    calc.keys(keys);
    const TCalcState before = calc.state;
    // Outside the error state these codes, 15 and negatives included, are neither refused nor
    // acted on; only LineOp records them.
    for (TCalcEvent code : {15, 19, 23, 41, 42, 44, 54, 100, 255, -1}) {
      calc.feed(code);
      EXPECT_FALSE(calc.last.refused);
      TCalcState expected = before;
      expected.LineOp = code;
      EXPECT_EQ(calc.state, expected);
    }
  }
}

TEST(MachineLines, KeepSelectionLeavesTapeSelectionAlone) {
  TCalcState state;
  VectorTape tape;
  EngineContext context;
  // Calling Machine directly with LineSelection::Keep moves no selection, unlike the calculator,
  // which selects each total line.
  for (TCalcEvent e : parseKeyText("2+3=").events)
    Machine(e, state, tape, 0, LineSelection::Keep, context);
  EXPECT_EQ(tape.current, -1);
  EXPECT_EQ(tape.selected, std::vector<bool>(3, false));
}

TEST(MachineLines, RepeatedOperatorRedrawsLastLine) {
  Calculator calc;
  calc.keys("5+*-");
  // Each operator that follows another replaces it by redrawing the last line rather than adding
  // one: * and - make two redraws, and - is the one left pending.
  EXPECT_EQ(calc.texts(), std::vector<std::string>{"5 -"});
  EXPECT_EQ(calc.tape.redraws, 2);
  EXPECT_EQ(calc.state.PendingOp, CalcEvent::Subtract);
}

TEST(MachineLines, ResultFormattedInActiveMode) {
  Calculator calc;
  calc.context.fixFloat = DisplayMode::Fixed2;
  // The result is rounded in the active mode: 2/3 in Fixed2 shows 0.67.
  calc.keys("2/3=");
  EXPECT_EQ(calc.display(), "0.67");
}

}  // namespace
