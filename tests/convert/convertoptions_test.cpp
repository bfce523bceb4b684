// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convertoptions.h"

#include <gtest/gtest.h>

#include "base/numarillerror.h"
#include "convert/tconvertlist.h"
#include "recordingreporter.h"

// The convert options dialog's rules: what it selects, shows and hands over.
namespace {

using Node = ConvertOptions::Node;
using Conversion = ConvertOptions::Conversion;

// Builds data text: two header lines, then each record followed by a newline, the same layout the
// shipped file is read in.
std::string dat(std::initializer_list<std::string_view> records) {
  std::string text = "Numarill conversion data\ncategory\tfrom\tto\tfactor\n";
  for (std::string_view r : records) text.append(r).append("\n");
  return text;
}

// The data the dialog tests share: length from the smallest unit (inches, feet,
// yards), an area with large factors, and temperature with special pairs.
const std::string kData = dat({
    "length\tfeet\tinches\tx12",
    "length\tyards\tfeet\tx3",
    "area\tsquare kilometers\tsquare meters\tx1000000",
    "area\tsquare meters\thalf square meters\tx2",
    "temperature\tfahrenheit\tcelsius\ts1",
    "temperature\tcelsius\tfahrenheit\ts2",
    "temperature\tcelsius\tkelvins\ts4",
    "odd\tfeet\tinches\tq12",
});

// Each test gets a new list built from kData and a new dialog model on that list, so selections
// never carry over between tests.
class ConvertOptionsTest : public testing::Test {
 protected:
  RecordingReporter reporter;
  TConvertList list = TConvertList::fromData(kData, reporter, RegionalSettings{});
  // options is declared after list, so the list is already built when the dialog model is
  // constructed from it.
  ConvertOptions options{list, RegionalSettings{}};

  // A node pairs a category index with a unit index; it is the value the tree reports as selected.
  Node unit(std::string_view category, std::string_view name) const {
    const int c = list.categoryIndex(category);
    return {c, list.unitIndex(c, name)};
  }
  // A unit index of -1 marks the category row itself rather than one of its units.
  Node category(std::string_view name) const { return {list.categoryIndex(name), -1}; }
  // Gives the position to pass to lbToClick; tests rely on the to list having the same unit order
  // as the list, as the default-pair test shows.
  int to(std::string_view category, std::string_view name) const {
    return list.unitIndex(list.categoryIndex(category), name);
  }
  // Something counts as shown only when both labels are filled and the buttons are enabled.
  void expectShown(std::string_view name, std::string_view factor) {
    EXPECT_EQ(options.nameText(), name);
    EXPECT_EQ(options.factorText(), factor);
    EXPECT_TRUE(options.buttonsEnabled());
  }
  // Nothing shown also means no conversion is handed over.
  void expectNothingShown() {
    EXPECT_EQ(options.nameText(), "");
    EXPECT_EQ(options.factorText(), "");
    EXPECT_FALSE(options.buttonsEnabled());
    EXPECT_EQ(options.GetConversion(), std::nullopt);
  }
};

// Length is the first record yet sits at index 1, so the tree is not in record order. Its units
// come smallest first (inches, feet, yards), not in the order the records name them.
TEST_F(ConvertOptionsTest, TheTreeHoldsEveryCategoryWithItsUnitsInOrder) {
  ASSERT_TRUE(list.Loaded());
  ASSERT_EQ(options.tree().size(), 4u);
  EXPECT_EQ(options.tree()[1].name, "length");
  EXPECT_EQ(options.tree()[1].units, (std::vector<std::string>{"inches", "feet", "yards"}));
  expectNothingShown();
  EXPECT_EQ(options.selectedNode(), std::nullopt);
}

// The conversion holds category, from, to, the factor's number without its letter, the special
// kind and the operator. Multiplying gives operator 11, and dividing gives 10.
TEST_F(ConvertOptionsTest, TheDefaultPairMultipliesFeetBy12) {
  options.Setup("length", "feet", "inches");
  EXPECT_EQ(options.selectedNode(), unit("length", "feet"));
  EXPECT_EQ(options.toItems(), (std::vector<std::string>{"inches", "feet", "yards"}));
  EXPECT_EQ(options.toIndex(), to("length", "inches"));
  expectShown("From feet to inches", "Multiply by 12");
  EXPECT_EQ(options.GetConversion(),
            (Conversion{"length", "feet", "inches", "12", SpecialConversion::Factor, 11}));
}

TEST_F(ConvertOptionsTest, SetupFindsNamesWithoutRegardToCase) {
  options.Setup("LENGTH", "Yards", "INCHES");
  expectShown("From yards to inches", "Multiply by 36");
}

// A unit paired with itself has no stored link, yet still shows a multiply by 1 with the buttons
// enabled.
TEST_F(ConvertOptionsTest, TheSameUnitOnBothSidesMultipliesBy1) {
  options.Setup("length", "feet", "feet");
  expectShown("From feet to feet", "Multiply by 1");
}

// Inches to yards has no record of its own; the shown 36 is the composed 12 times 3, and the
// direction toward the larger unit makes it a divide.
TEST_F(ConvertOptionsTest, ADividingPairSetsTheDivideOperator) {
  options.Setup("length", "inches", "yards");
  expectShown("From inches to yards", "Divide by 36");
  EXPECT_EQ(options.GetConversion(),
            (Conversion{"length", "inches", "yards", "36", SpecialConversion::Factor, 10}));
}

// Both a missing unit and a missing category leave no node selected and the to list empty. Each
// run uses a fresh model so the first case cannot affect the second.
TEST_F(ConvertOptionsTest, AStoredFromUnitThatIsMissingSelectsNothing) {
  for (auto [category, from] : {std::pair{"length", "miles"}, std::pair{"volume", "feet"}}) {
    ConvertOptions fresh(list, RegionalSettings{});
    fresh.Setup(category, from, "inches");
    EXPECT_EQ(fresh.selectedNode(), std::nullopt);
    EXPECT_EQ(fresh.toItems(), std::vector<std::string>());
    EXPECT_EQ(fresh.nameText(), "");
    EXPECT_FALSE(fresh.buttonsEnabled());
  }
}

// A known from unit still selects its node and fills the list, but an unknown target leaves index
// -1 and nothing shown.
TEST_F(ConvertOptionsTest, AStoredToUnitThatIsMissingLeavesTheListUnselected) {
  options.Setup("length", "feet", "miles");
  EXPECT_EQ(options.selectedNode(), unit("length", "feet"));
  EXPECT_EQ(options.toItems().size(), 3u);
  EXPECT_EQ(options.toIndex(), -1);
  expectNothingShown();
}

// Choosing a category row clears the category index, the list and its selection together.
TEST_F(ConvertOptionsTest, ACategoryNodeEmptiesTheListAndTheLabels) {
  options.Setup("length", "feet", "inches");
  options.tvFromChange(category("area"));
  EXPECT_EQ(options.CatIndex(), -1);
  EXPECT_EQ(options.toItems(), std::vector<std::string>());
  EXPECT_EQ(options.toIndex(), -1);
  expectNothingShown();
}

// Within one category the target index is kept and only the factor is worked out again: yards to
// inches is 3 times 12, giving 36.
TEST_F(ConvertOptionsTest, AnotherUnitOfTheSameCategoryKeepsTheTargetUnit) {
  options.Setup("length", "feet", "inches");
  options.tvFromChange(unit("length", "yards"));
  EXPECT_EQ(options.toIndex(), to("length", "inches"));
  expectShown("From yards to inches", "Multiply by 36");
}

// Moving to another category refills the list with that category's units, smallest first, and
// selects none. The labels stay empty until a target is clicked.
TEST_F(ConvertOptionsTest, AUnitOfAnotherCategoryRefillsTheListWithNothingSelected) {
  options.Setup("length", "feet", "inches");
  options.tvFromChange(unit("area", "square meters"));
  EXPECT_EQ(options.CatIndex(), list.categoryIndex("area"));
  EXPECT_EQ(options.toItems(),
            (std::vector<std::string>{"half square meters", "square meters", "square kilometers"}));
  EXPECT_EQ(options.toIndex(), -1);
  expectNothingShown();
  options.lbToClick(to("area", "half square meters"));
  expectShown("From square meters to half square meters", "Multiply by 2");
}

// Square kilometers to half square meters composes 1,000,000 times 2, which is why the short
// scientific form appears on that row and not on the next.
TEST_F(ConvertOptionsTest, EachTargetOfTheNewCategoryShowsItsOwnFactor) {
  options.Setup("length", "feet", "inches");
  options.tvFromChange(unit("area", "square kilometers"));
  EXPECT_EQ(options.toItems().size(), 3u);
  expectNothingShown();
  options.lbToClick(to("area", "half square meters"));
  expectShown("From square kilometers to half square meters", "Multiply by 2,000,000  (2e+6)");
  options.lbToClick(to("area", "square meters"));
  expectShown("From square kilometers to square meters", "Multiply by 1,000,000");
}

// Exactly 1,000,000 shows no short form. 2,000,000 shows it whether it is multiplied or divided.
TEST_F(ConvertOptionsTest, LargeFactorsShowTheirShortFormStrictlyAboveAMillion) {
  struct Row {
    const char* name;
    const char* from;
    const char* to;
    const char* factor;
  };
  const Row rows[] = {
      {"exactly a million", "square kilometers", "square meters", "Multiply by 1,000,000"},
      {"two million", "square kilometers", "half square meters", "Multiply by 2,000,000  (2e+6)"},
      {"dividing by two million", "half square meters", "square kilometers",
       "Divide by 2,000,000  (2e+6)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    options.Setup("area", row.from, row.to);
    EXPECT_EQ(options.factorText(), row.factor);
  }
}

// Inverting swaps the selected node and the target index, so doing it twice returns to the first
// pair with the same conversion.
TEST_F(ConvertOptionsTest, InvertTwiceShowsTheFirstPairAgain) {
  options.Setup("length", "feet", "yards");
  expectShown("From feet to yards", "Divide by 3");
  options.btnInvClick();
  EXPECT_EQ(options.selectedNode(), unit("length", "yards"));
  EXPECT_EQ(options.toIndex(), to("length", "feet"));
  expectShown("From yards to feet", "Multiply by 3");
  options.btnInvClick();
  EXPECT_EQ(options.selectedNode(), unit("length", "feet"));
  expectShown("From feet to yards", "Divide by 3");
  EXPECT_EQ(options.GetConversion(),
            (Conversion{"length", "feet", "yards", "3", SpecialConversion::Factor, 10}));
}

// Because inches to feet set operator 10, the special pair keeps 10 rather than resetting it. The
// factor handed over is the code's digit, "1", read from "s1".
TEST_F(ConvertOptionsTest, ASpecialPairIsAComplexCalculationWithThePreviousOperator) {
  options.Setup("length", "inches", "feet");  // operator 10
  options.tvFromChange(unit("temperature", "fahrenheit"));
  options.lbToClick(to("temperature", "celsius"));
  expectShown("From fahrenheit to celsius", "Complex calculation");
  EXPECT_EQ(options.GetConversion(), (Conversion{"temperature", "fahrenheit", "celsius", "1",
                                                 SpecialConversion::FahrenheitToCelsius, 10}));
}

// Celsius to kelvins is declared (s4) but kelvins to celsius is not, so inverting throws.
// Afterwards the name label shows the new pair, while the factor, the buttons and the conversion
// are all cleared.
TEST_F(ConvertOptionsTest, AnUndeclaredDirectionFailsAndHandsNothingOver) {
  options.Setup("temperature", "celsius", "fahrenheit");
  expectShown("From celsius to fahrenheit", "Complex calculation");
  try {
    // This click succeeds and sets the special kind to CelsiusToKelvin, which is the value checked
    // after the failed inversion.
    options.lbToClick(to("temperature", "kelvins"));
    options.btnInvClick();  // kelvins to celsius is not declared
    FAIL() << "no error";
  } catch (const NumarillError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Error: The conversion list object is corrupted. Try reinstalling to refresh the "
              "contents of the convert.dat file.");
  }
  EXPECT_EQ(options.nameText(), "From kelvins to celsius");
  EXPECT_EQ(options.factorText(), "");
  EXPECT_FALSE(options.buttonsEnabled());
  EXPECT_EQ(options.GetConversion(), std::nullopt);
  // The last good pair's values stay; a good pair enables the buttons again.
  EXPECT_EQ(options.Special(), SpecialConversion::CelsiusToKelvin);
  // Any readable pair, here a same-unit one, fills the labels and enables the buttons again.
  options.tvFromChange(unit("temperature", "celsius"));
  expectShown("From celsius to celsius", "Multiply by 1");
}

// The odd category's factor "q12" has an unknown letter. The name label shows the new pair before
// the throw, while Factor and Operator keep 12 and 11 from the last good pair.
TEST_F(ConvertOptionsTest, AnUnknownLetterIsAnInvalidCharacter) {
  options.Setup("length", "feet", "inches");
  try {
    options.tvFromChange(unit("odd", "feet"));
    options.lbToClick(to("odd", "inches"));
    FAIL() << "no error";
  } catch (const NumarillError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid character in factor.");
  }
  EXPECT_EQ(options.nameText(), "From feet to inches");
  EXPECT_FALSE(options.buttonsEnabled());
  EXPECT_EQ(options.Factor(), "12");
  EXPECT_EQ(options.Operator(), 11);
}

// The letter chooses the result: x multiplies with operator 11, d divides with 10, and s keeps the
// previous operator and shows "Complex calculation". "s0" instead reads as a plain multiply.
TEST(DescribeFactor, ReadsEachLetter) {
  struct Row {
    const char* name;
    const char* factor;
    int previous;
    FactorDescription expected;
  };
  const Row rows[] = {
      {"multiply", "x12", 0, {"12", SpecialConversion::Factor, 11, "Multiply by 12"}},
      {"divide", "d0.3048", 11, {"0.3048", SpecialConversion::Factor, 10, "Divide by 0.3048"}},
      {"special keeps the operator",
       "s3",
       10,
       {"3", SpecialConversion::KelvinToCelsius, 10, "Complex calculation"}},
      {"special 0 reads as a factor",
       "s0",
       11,
       {"0", SpecialConversion::Factor, 11, "Multiply by 0"}},
      {"grouping", "x1234.5", 0, {"1234.5", SpecialConversion::Factor, 11, "Multiply by 1,234.5"}},
      {"just above a million",
       "x1000001",
       0,
       {"1000001", SpecialConversion::Factor, 11, "Multiply by 1,000,001  (1e+6)"}},
      {"three significant digits",
       "x1234567",
       0,
       {"1234567", SpecialConversion::Factor, 11, "Multiply by 1,234,567  (1.23e+6)"}},
      {"just below 10^18",
       "x999999999999999999",
       0,
       {"999999999999999999", SpecialConversion::Factor, 11,
        "Multiply by 999,999,999,999,999,999  (1e+18)"}},
      {"exactly 10^18", "x1e18", 0, {"1e18", SpecialConversion::Factor, 11, "Multiply by 1E18"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The previous operator matters only for special codes, which leave it as they find it.
    const FactorDescription d = describeFactor(row.factor, row.previous, RegionalSettings{});
    EXPECT_EQ(d.factor, row.expected.factor);
    EXPECT_EQ(d.special, row.expected.special);
    EXPECT_EQ(d.op, row.expected.op);
    EXPECT_EQ(d.text, row.expected.text);
  }
}

// The regional settings govern both reading the factor and writing it out: "d0,3048" is read with
// a comma, and the grouped and short forms use these separators.
TEST(DescribeFactor, FollowsTheRegionalSeparators) {
  RegionalSettings german;
  german.decimalSeparator = ",";
  german.thousandsSeparator = ".";
  EXPECT_EQ(describeFactor("x2500000", 0, german).text, "Multiply by 2.500.000  (2,5e+6)");
  EXPECT_EQ(describeFactor("d0,3048", 0, german).text, "Divide by 0,3048");
}

// An empty or unknown letter is an invalid character. A letter with no number gives the float
// message with empty quotes. A special code must read as an integer, so a fraction or a number too
// large for that read is refused.
TEST(DescribeFactor, RefusesWhatItCannotRead) {
  struct Row {
    const char* factor;
    const char* message;
  };
  const Row rows[] = {
      {"q12", "Invalid character in factor."},
      {"", "Invalid character in factor."},
      {"x", "'' is not a valid floating point value"},
      {"d1..2", "'1..2' is not a valid floating point value"},
      {"s1.5", "'1.5' is not a valid integer value"},
      {"s99999999999", "'99999999999' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    try {
      describeFactor(row.factor, 11, RegionalSettings{});
      ADD_FAILURE() << "no error";
    } catch (const NumarillError& error) {
      EXPECT_EQ(std::string(error.what()), row.message);
    }
  }
}

// The mantissa keeps at most two decimals and drops trailing zeros, so 2e6 prints as "2e+6". The
// exponent has no padding, and a negative exponent shows as "e-3".
TEST(ShortScientific, RoundsToTwoDecimals) {
  EXPECT_EQ(shortScientific(2e6L, {}), "2e+6");
  EXPECT_EQ(shortScientific(1235000, {}), "1.24e+6");
  EXPECT_EQ(shortScientific(123456789012L, {}), "1.23e+11");
  EXPECT_EQ(shortScientific(0.00125L, {}), "1.25e-3");
}

}  // namespace
