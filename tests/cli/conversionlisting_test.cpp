// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/conversionlisting.h"

#include <gtest/gtest.h>

#include "convert/conversionreporter.h"
#include "support/errorcapture.h"

namespace {

// Two header lines, then tab-separated records of category, from unit, to unit and factor text; a
// quoted name may hold a space, and the temperature record carries the special code s1 rather than
// a number.
const std::string kData =
    "h1\nh2\nlength\tfeet\tinches\tx12\nlength\tyards\tfeet\tx3\n"
    "length\t\"nautical miles\"\tfeet\tx6076.12\ntemperature\tf\tc\ts1\n";

TEST(ConversionListing, ListsEveryCategoryInOrder) {
  SilentConversionReporter reporter;
  const TConvertList list = TConvertList::fromData(kData, reporter, {});
  EXPECT_EQ(unitsListing(list),
            "length: inches, feet, yards, nautical miles\n"
            "temperature: f, c\n");
}

TEST(ConversionListing, FactorByNames) {
  SilentConversionReporter reporter;
  const TConvertList list = TConvertList::fromData(kData, reporter, {});
  // Names match without regard to case, and yards to inches has no record of its own: it comes out
  // as 3 times 12, x36.
  EXPECT_EQ(factorByNames(list, "LENGTH", "Yards", "inches"), "x36");
  EXPECT_EQ(factorByNames(list, "length", "nautical MILES", "feet"), "x6076.12");
  EXPECT_EQ(factorByNames(list, "length", "feet", "feet"), "x1");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "mass", "a", "b"); }), "Unknown category \"mass\"");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "length", "feet", "metres"); }),
            "Unknown unit \"metres\" in the category \"length\"");
  // Only f to c is given, as a special code, so asking c to f is expected to raise the
  // corrupted-list message.
  EXPECT_EQ(errorOf([&] { factorByNames(list, "temperature", "c", "f"); }),
            "Error: The conversion list object is corrupted. Try reinstalling to refresh the "
            "contents of the convert.dat file.");
}

TEST(ConversionListing, UnloadedListIsAnError) {
  SilentConversionReporter reporter;
  // Header lines alone leave no records, so the list is not loaded and both lookups throw.
  const TConvertList list = TConvertList::fromData("h1\nh2\n\n", reporter, {});
  ASSERT_FALSE(list.Loaded());
  EXPECT_EQ(errorOf([&] { unitsListing(list); }), "Conversion file corrupted");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "length", "feet", "inches"); }),
            "Conversion file corrupted");
}

TEST(ConversionListing, DataFileIsBesideTheProgram) {
  EXPECT_EQ(convertDataBeside("/opt/numarill/numarill-cli"), "/opt/numarill/convert.dat");
  EXPECT_EQ(convertDataBeside("numarill-cli"), "convert.dat");
}

}  // namespace
