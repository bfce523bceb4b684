// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert key: what a conversion feeds, the special temperature sequences,
// invert, the hint, and when the key does nothing.
#include <filesystem>

#include "../convert/recordingreporter.h"
#include "controllerfixture.h"
#include "convert/tconvertlist.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

using Convert = ControllerTest;

// The fixture starts fresh, so the conversion in force is the default one whose hint reads
// "length: feet to inches".
TEST_F(Convert, DefaultConversionOnATypedNumber) {
  keys("5");
  c.acConvertExecute();
  // An equals is fed before the factor so that the typed 5 becomes a tape line; then *12= gives 5
  // × 12 = 60.
  EXPECT_EQ(c.EventLog(), events("5=*12="));
  EXPECT_EQ(view.display, "60");
  const int last = c.tape().count() - 1;
  EXPECT_EQ(c.tape().current(), last);
  EXPECT_EQ(c.tape().selectedIndexes(), std::vector<int>{last})
      << "the final total is the one selected line";
  // Replaying the logged events alone must rebuild the same tape and live state.
  expectLogReproducesTape();
}

// The leading equals is fed only when the value is not already closed. It is left out after a
// total ("2+3=") and after an operator was just pressed. In the "5+" case the multiply replaces
// the pending +, so the result is 5 × 12 = 60 and not a sum.
TEST_F(Convert, EqualsFirstOnlyWhenNeeded) {
  struct Row {
    const char* name;
    std::string before;
    std::string log;
    std::string display;
  };
  const Row rows[] = {
      {"cleared calculator", "", "=*12=", "0"},
      {"typed number", "5", "5=*12=", "60"},
      {"a total", "2+3=", "2+3=*12=", "60"},
      {"an operator just pressed", "5+", "5+*12=", "60"},
      {"a computed value", "25@", "25@=*12=", "60"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clearing between rows empties the event log too, so each row's expected log starts from
    // nothing.
    c.acFilNewExecute();
    keys(row.before);
    c.acConvertExecute();
    EXPECT_EQ(c.EventLog(), events(row.log));
    EXPECT_EQ(view.display, row.display);
  }
}

// Codes 1 to 6 run their own temperature sequences in place of the factor. Code 7 feeds only the
// equals, and -1 falls back to the ordinary factor path. The Multiply and "12" passed in matter
// only on that ordinary path.
TEST_F(Convert, SpecialSequences) {
  struct Row {
    int special;
    std::string value;
    std::string display;
  };
  const Row rows[] = {
      {1, "212", "100"},    // Fahrenheit to Celsius
      {2, "100", "212"},    // Celsius to Fahrenheit
      {3, "273.15", "0"},   // kelvins to Celsius
      {4, "0", "273.15"},   // Celsius to kelvins
      {5, "32", "273.15"},  // Fahrenheit to kelvins
      {6, "273.15", "32"},  // kelvins to Fahrenheit
      {7, "5", "5"},        // no calculation: only the equals
      {-1, "5", "60"},      // negative counts as an ordinary factor
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.special);
    c.acFilNewExecute();
    keys(row.value);
    // SpecialConversion is built straight from the int, so codes outside the named ones reach
    // ApplyConversion as well.
    c.ApplyConversion(SpecialConversion(row.special), CalcEvent::Multiply, "12");
    EXPECT_EQ(view.display, row.display);
    // Whatever sequence ran, exactly one tape line ends up selected.
    EXPECT_EQ(c.tape().selectedCount(), 1);
    expectLogReproducesTape();
  }
}

TEST_F(Convert, SpecialSequenceEvents) {
  keys("1");
  // The typed 1 is the only event so far; the +1 skips the equals fed first, so the slice below
  // holds just the special sequence.
  const std::size_t start = c.EventLog().size() + 1;  // after the first equals
  c.ApplyConversion(SpecialConversion::KelvinToFahrenheit, CalcEvent::Multiply, "12");
  const std::vector<TCalcEvent> fed(c.EventLog().begin() + std::ptrdiff_t(start),
                                    c.EventLog().end());
  // The sequence is compared as raw event codes, so any change to its keys or their order fails
  // here.
  EXPECT_EQ(fed, (std::vector<TCalcEvent>{12, 2, 7, 3, 53, 1, 5, 11, 9, 10, 5, 13, 3, 2, 40}));
}

TEST_F(Convert, FactorWithExponent) {
  keys("2");
  c.ApplyConversion(SpecialConversion::Factor, CalcEvent::Divide, "1.2e+20");
  // The factor text, exponent part included, is fed key by key after the chosen operator,
  // following the typed 2 and the leading equals.
  EXPECT_EQ(c.EventLog(), (std::vector<TCalcEvent>{2, 40, 10, 1, 53, 2, 43, 2, 0, 40}));
}

TEST_F(Convert, FactorUsesTheDecimalSeparator) {
  regional([](RegionalSettings& r) { r.decimalSeparator = ","; });
  keys("2");
  // The comma matches the regional separator, so the factor is 2.5 and 2 × 2.5 = 5.
  c.ApplyConversion(SpecialConversion::Factor, CalcEvent::Multiply, "2,5");
  EXPECT_EQ(view.display, "5");
  // The point is dropped: times 25.
  c.ApplyConversion(SpecialConversion::Factor, CalcEvent::Multiply, "2.5");
  // The conversion applies to the previous result: 5 × 25 = 125.
  EXPECT_EQ(view.display, "125");
}

TEST_F(Convert, NothingInTheErrorState) {
  // A division by zero leaves the calculator in its error state.
  keys("5/0=");
  const auto log = c.EventLog();
  EXPECT_TRUE(c.isActionEnabled(ActionId::acConvert)) << "the key stays enabled";
  // Neither the key nor a direct ApplyConversion may feed any event here.
  c.acConvertExecute();
  c.ApplyConversion(SpecialConversion::FahrenheitToCelsius, CalcEvent::Multiply, "12");
  EXPECT_EQ(c.EventLog(), log);
}

// Both kinds of line edit are covered: a number change first, then an operator change. Convert is
// disabled in each, and a direct ApplyConversion must also be ignored.
TEST_F(Convert, NothingWhileAChangeIsInProgress) {
  keys("12+3=");
  select(0);
  c.acTpNumExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acConvert));
  const auto log = c.EventLog();
  c.acConvertExecute();
  // As the options dialog's Apply would.
  c.ApplyConversion(SpecialConversion::Factor, CalcEvent::Multiply, "12");
  EXPECT_EQ(c.EventLog(), log);
  // The equals ends the number change, so the operator change below starts from a normal state.
  c.acEqualExecute();

  select(0);
  c.acTpOpExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acConvert));
  c.ApplyConversion(SpecialConversion::Factor, CalcEvent::Multiply, "12");
  EXPECT_TRUE(c.ChangeOperatorMode());
  EXPECT_EQ(c.EventLog(), events("12"));
}

// Invert swaps from and to and keeps the category and factor. It pairs each temperature code with
// its reverse, and otherwise only the operator changes, as the row names state.
TEST_F(Convert, InvertTable) {
  // Specials as their stored codes: the table covers codes beyond the six too.
  struct Row {
    const char* name;
    int special;
    int op;
    int invertedSpecial;
    int invertedOp;
  };
  const Row rows[] = {
      {"multiply becomes divide", 0, 11, 0, 10},
      {"divide becomes multiply", 0, 10, 0, 11},
      {"any other operator becomes multiply", 0, 13, 0, 11},
      {"F to C", 1, 11, 2, 11},
      {"C to F", 2, 11, 1, 11},
      {"K to C", 3, 10, 4, 10},
      {"C to K", 4, 10, 3, 10},
      {"F to K", 5, 11, 6, 11},
      {"K to F", 6, 11, 5, 11},
      {"beyond the specials flips the operator", 7, 11, 7, 10},
      {"negative special flips the operator", -2, 10, -2, 11},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // TakeConversion sets the current conversion directly without the list. Its fields are, in
    // order, category, from, to, factor, special and operator, as the checks below read them back.
    c.TakeConversion({"cat", "a", "b", "3", SpecialConversion(row.special), row.op});
    c.acConvInvExecute();
    EXPECT_EQ(c.ConvFrom(), "b");
    EXPECT_EQ(c.ConvTo(), "a");
    EXPECT_EQ(int(c.ConvSpecial()), row.invertedSpecial);
    EXPECT_EQ(c.ConvOperator(), row.invertedOp);
    EXPECT_EQ(c.ConvFactor(), "3");
    EXPECT_EQ(c.ConvCategory(), "cat");
  }
}

// After 5 became 60, inverting feet to inches makes the next convert divide by 12, which turns 60
// back into 5.
TEST_F(Convert, InvertDefaultTurnsSixtyBackIntoFive) {
  keys("5");
  c.acConvertExecute();
  c.acConvInvExecute();
  EXPECT_EQ(c.ConvFrom(), "inches");
  EXPECT_EQ(c.ConvTo(), "feet");
  c.acConvertExecute();
  EXPECT_EQ(view.display, "5");
  c.acConvInvExecute();
  EXPECT_EQ(c.ConvOperator(), CalcEvent::Multiply) << "inverting twice restores the conversion";
}

// The hint has the form "category: from to to" and is pushed to the view by TakeConversion and by
// each invert.
TEST_F(Convert, HintFollowsTheConversion) {
  EXPECT_EQ(c.convertHint(), "length: feet to inches");
  c.TakeConversion({"temperature", "Fahrenheit", "Celsius", "",
                    SpecialConversion::FahrenheitToCelsius, CalcEvent::Multiply});
  EXPECT_EQ(view.convertHint, "temperature: Fahrenheit to Celsius");
  c.acConvInvExecute();
  EXPECT_EQ(view.convertHint, "temperature: Celsius to Fahrenheit");
}

TEST_F(Convert, ListLoadsWhenFirstNeeded) {
  RecordingReporter reporter;
  c.setConversionSource(std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "small.dat",
                        reporter);
  // Setting the source reads nothing. The first call of ConvList below loads the file, which holds
  // two categories, and only then does convListLoaded become true.
  EXPECT_EQ(c.convListLoaded(), std::nullopt) << "nothing is read before it is needed";
  EXPECT_TRUE(c.isActionEnabled(ActionId::acConvert)) << "a list not yet built counts as loaded";
  EXPECT_EQ(c.ConvList().CategoryCount(), 2);
  EXPECT_EQ(c.convListLoaded(), true);
  c.loadConvList();
  EXPECT_EQ(&c.ConvList(), &c.ConvList()) << "the list is read once";
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_TRUE(c.isActionEnabled(ActionId::acConvert));
  EXPECT_EQ(c.convertHint(), "length: feet to inches");
}

// The conversion is set before the failing load, so Invert still has something to work on once the
// list is known to be bad.
TEST_F(Convert, ListThatFailsToLoad) {
  RecordingReporter reporter;
  c.TakeConversion({"temperature", "Fahrenheit", "Celsius", "",
                    SpecialConversion::FahrenheitToCelsius, CalcEvent::Multiply});
  c.setConversionSource(std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "none.dat",
                        reporter);
  c.loadConvList();
  EXPECT_EQ(c.convListLoaded(), false);
  EXPECT_EQ(reporter.messages.size(), 1u) << "the load reports through the front end's reporter";
  // A failed load replaces the hint with an error text and disables Convert.
  EXPECT_EQ(view.convertHint, "Conversion file corrupted");
  EXPECT_FALSE(c.isActionEnabled(ActionId::acConvert));
  EXPECT_TRUE(c.isActionEnabled(ActionId::acConvInv));
  c.acConvInvExecute();
  EXPECT_EQ(c.ConvFrom(), "Celsius") << "invert works without the list";
  EXPECT_EQ(view.convertHint, "temperature: Celsius to Fahrenheit")
      << "every invert rewrites the hint";
  EXPECT_EQ(c.convertHint(), "temperature: Celsius to Fahrenheit");
  keys("5");
  c.acConvertExecute();
  EXPECT_EQ(c.EventLog(), events("5")) << "a disabled Convert key feeds nothing";
}

// Each file holds badLines lines with a malformed factor plus one good line, so the list still
// loads. Up to 10 damaged lines get one message each, and one summary message counts the rest. So
// 11 bad lines give 10 + 1 messages naming 1 more, and 1000 give 10 + 1 messages naming 990.
TEST_F(Convert, ManyDamagedLinesShowABoundedNumberOfMessages) {
  struct Row {
    int badLines;
    std::size_t messages;
    std::string last;  // the start of the last message
  };
  const Row rows[] = {
      {10, 10, "Numarill was unable to process this line"},
      {11, 11, "The conversion file holds 1 more damaged line or category;"},
      {1000, 11, "The conversion file holds 990 more damaged lines or categories;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.badLines);
    TempFolder dir;
    std::string data = "Numarill test data\ncategory\tfrom\tto\tfactor\n";
    for (int i = 0; i < row.badLines; ++i) data += "length\tfeet\tinches\tx12q\n";
    data += "length\tfeet\tinches\tx12\n";
    writeText(dir.file("convert.dat"), data);
    ShownView shown;
    MemoryClipboard board;
    // Each row gets a fresh controller, so no list or message carries over from the row before.
    Controller controller(shown, board);
    RecordingReporter reporter;
    controller.setConversionSource(dir.file("convert.dat"), reporter);
    controller.loadConvList();
    EXPECT_EQ(controller.convListLoaded(), true);
    ASSERT_EQ(reporter.messages.size(), row.messages);
    // rfind at position 0 checks that the last message begins with the expected text.
    EXPECT_EQ(reporter.messages.back().text.rfind(row.last, 0), 0u)
        << reporter.messages.back().text;
  }
}

}  // namespace
