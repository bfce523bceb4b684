// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion data file the programs ship with.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "convert/factortext.h"
#include "convert/tconvertlist.h"
#include "recordingreporter.h"

namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(NUMARILL_TEST_DATA) / ".." / ".." / "resources" / "convert.dat";

class ShippedData : public testing::Test {
 protected:
  RecordingReporter reporter;
  // The reporter is declared above the list, so it is constructed first and already exists when
  // the list's constructor receives a reference to it.
  TConvertList list{kShipped, reporter, RegionalSettings{}};

  // Looks up the category and both units by name and returns the stored factor text; a failed
  // lookup is reported with the missing name streamed after the check.
  std::string factor(std::string_view category, std::string_view from, std::string_view to) {
    const int c = list.categoryIndex(category);
    EXPECT_GE(c, 0) << category;
    const int f = list.unitIndex(c, from);
    const int t = list.unitIndex(c, to);
    EXPECT_GE(f, 0) << from;
    EXPECT_GE(t, 0) << to;
    return list.GetFactor(c, f, t);
  }
};

// Any message the reporter recorded while loading fails the test and shows its text, and each
// listed category must be present; other categories may also exist.
TEST_F(ShippedData, LoadsWithoutAMessage) {
  EXPECT_TRUE(list.Loaded());
  for (const auto& m : reporter.messages) ADD_FAILURE() << m.text;
  std::set<std::string> categories;
  // A set is used so the required names are checked by membership, whatever order the list gives
  // its categories in.
  for (int i = 0; i < list.CategoryCount(); ++i) categories.insert(list.CategoryName(i));
  for (const char* required : {"length", "area", "volume", "mass", "speed", "time", "pressure",
                               "energy", "power", "data storage", "temperature"})
    EXPECT_TRUE(categories.count(required)) << required;
}

// For every pair of units in a category, the later unit must be at least as large as the earlier,
// so unit order runs from smallest to largest. Temperature is skipped because its factors are
// special letters, not numbers.
TEST_F(ShippedData, EveryCategoryIsFullyLinkedFromSmallestToLargest) {
  for (int c = 0; c < list.CategoryCount(); ++c) {
    const std::string category = list.CategoryName(c);
    if (category == "temperature") continue;
    SCOPED_TRACE(category);
    std::vector<UnitEntry> units;
    list.GetUnits(c, units);
    // ASSERT_GE returns from the whole test body, so one short category ends the check of every
    // later category too.
    ASSERT_GE(units.size(), 2u);
    for (int i = 0; i < int(units.size()); ++i) {
      for (int j = i + 1; j < int(units.size()); ++j) {
        SCOPED_TRACE(units[i].name + " to " + units[j].name);
        // Towards a larger unit the quantity is divided, by a number of at
        // least 1; back it is multiplied by the same number. Units of the same
        // size (millibars and hectopascals) convert by 1 either way.
        const std::string there = list.GetFactor(c, i, j);
        const std::string back = list.GetFactor(c, j, i);
        // number drops the leading letter and reads the rest with "." as the separator; for
        // example "d12" reads as 12, so the number is the same in both directions.
        const Extended number = *FactorText::number(there, ".");
        EXPECT_GE(number, 1);
        EXPECT_EQ(*FactorText::number(back, "."), number);
        // Same-size units convert by 1, and their letter is left unchecked because either letter
        // gives the same result.
        if (number != 1) {
          EXPECT_EQ(there[0], 'd');
          EXPECT_EQ(back[0], 'x');
        }
      }
    }
  }
}

// Each expected text is compared character for character, so the data must keep every digit of
// these factors. Pounds to kilograms is a divide, which follows from kilograms coming later in the
// smallest-to-largest order.
TEST_F(ShippedData, FactorsFollowTheExactDefinitions) {
  struct Case {
    const char* category;
    const char* from;
    const char* to;
    const char* factor;
  };
  const Case cases[] = {
      {"length", "feet", "inches", "x12"},
      {"length", "inches", "feet", "d12"},
      {"length", "miles", "feet", "x5280"},
      {"length", "meters", "feet", "x3.28083989501312336"},
      {"length", "inches", "centimeters", "x2.54"},
      {"length", "nautical miles", "meters", "x1852"},
      {"length", "light years", "kilometers", "x9460730472580.8"},
      {"area", "acres", "square feet", "x43560"},
      {"area", "hectares", "square meters", "x10000"},
      {"volume", "us gallons", "liters", "x3.785411784"},
      {"volume", "imperial gallons", "liters", "x4.54609"},
      {"volume", "us gallons", "us fluid ounces", "x128"},
      {"volume", "imperial gallons", "imperial fluid ounces", "x160"},
      {"volume", "us gallons", "cubic inches", "x231"},
      {"mass", "pounds", "kilograms", "d2.20462262184877581"},
      {"mass", "kilograms", "pounds", "x2.20462262184877581"},
      {"mass", "short tons", "pounds", "x2000"},
      {"mass", "long tons", "pounds", "x2240"},
      {"mass", "tonnes", "kilograms", "x1000"},
      {"mass", "pounds", "ounces", "x16"},
      {"speed", "miles per hour", "kilometers per hour", "x1.609344"},
      {"speed", "knots", "meters per hour", "x1852"},
      {"time", "days", "hours", "x24"},
      {"time", "years (365.25 days)", "days", "x365.25"},
      {"pressure", "atmospheres", "pascals", "x101325"},
      {"pressure", "atmospheres", "torr", "x760"},
      {"pressure", "pounds per square inch", "pascals", "x6894.757293168361336722673445"},
      {"pressure", "pounds per square inch", "kilopascals", "x6.89475729316836134"},
      {"pressure", "inches of mercury", "pascals", "x3386.388640341"},
      {"pressure", "inches of mercury", "millimeters of mercury", "x25.4"},
      {"energy", "calories", "joules", "x4.184"},
      {"energy", "kilowatt-hours", "kilojoules", "x3600"},
      {"energy", "kilocalories", "calories", "x1000"},
      {"power", "horsepower", "watts", "x745.69987158227022"},
      {"data storage", "kibibytes", "bytes", "x1024"},
      {"data storage", "kilobytes", "bytes", "x1000"},
      {"data storage", "bytes", "bits", "x8"},
      {"data storage", "gibibytes", "mebibytes", "x1024"},
      {"angle", "turns", "degrees", "x360"},
      {"angle", "radians", "degrees", "x57.2957795130823209"},
  };
  // The trace names the pair in any failure message, since the category alone does not identify
  // the row.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_EQ(factor(c.category, c.from, c.to), c.factor);
  }
}

// Temperature must hold exactly these three units in this order, and each of its six directions is
// stored as its own special code, "s1" to "s6".
TEST_F(ShippedData, TemperatureHasTheSixSpecialDirections) {
  std::vector<UnitEntry> units;
  list.GetUnits(list.categoryIndex("temperature"), units);
  // The size check also catches a failed category lookup, because the index from categoryIndex is
  // not checked on its own.
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].name, "degrees fahrenheit");
  EXPECT_EQ(units[1].name, "degrees celsius");
  EXPECT_EQ(units[2].name, "kelvins");
  EXPECT_EQ(factor("temperature", "degrees fahrenheit", "degrees celsius"), "s1");
  EXPECT_EQ(factor("temperature", "degrees celsius", "degrees fahrenheit"), "s2");
  EXPECT_EQ(factor("temperature", "kelvins", "degrees celsius"), "s3");
  EXPECT_EQ(factor("temperature", "degrees celsius", "kelvins"), "s4");
  EXPECT_EQ(factor("temperature", "degrees fahrenheit", "kelvins"), "s5");
  EXPECT_EQ(factor("temperature", "kelvins", "degrees fahrenheit"), "s6");
}

}  // namespace
