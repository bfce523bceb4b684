/*
 * Checks the listing functions against a small conversion text loaded into a TConvertList: the
 * full units listing, factors looked up by category and unit names, the errors for unknown names,
 * for a reverse special conversion and for an unloaded list, the default data path, and the stream
 * reporter's output. Each list is built from text with a RecordingReporter and default regional
 * settings.
 */
#include "convert/conversionlisting.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/numarillerror.h"
#include "recordingreporter.h"
#include "settings/inipath.h"

namespace {

const std::string kData =
    "h1\nh2\nlength\tfeet\tinches\tx12\nlength\tyards\tfeet\tx3\n"
    "length\t\"nautical miles\"\tfeet\tx6076.12\ntemperature\tf\tc\ts1\n";

// Runs the call and returns the message of the NumarillError it throws, or "no error" if it
// returns; any other exception passes on to the test.
std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const NumarillError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ConversionListing, ListsEveryCategoryInOrder) {
  RecordingReporter reporter;
  const TConvertList list = TConvertList::fromData(kData, reporter, {});
  EXPECT_EQ(unitsListing(list),
            "length: inches, feet, yards, nautical miles\n"
            "temperature: f, c\n");
}

TEST(ConversionListing, FactorByNames) {
  RecordingReporter reporter;
  const TConvertList list = TConvertList::fromData(kData, reporter, {});
  // Case does not matter in any name; yards to inches, joined by no record, is 3 times 12.
  EXPECT_EQ(factorByNames(list, "LENGTH", "Yards", "inches"), "x36");
  EXPECT_EQ(factorByNames(list, "length", "nautical MILES", "feet"), "x6076.12");
  EXPECT_EQ(factorByNames(list, "length", "feet", "feet"), "x1");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "mass", "a", "b"); }), "Unknown category \"mass\"");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "length", "feet", "metres"); }),
            "Unknown unit \"metres\" in the category \"length\"");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "temperature", "c", "f"); }),
            "Error: The conversion list object is corrupted. Try reinstalling to refresh the "
            "contents of the convert.dat file.");
}

TEST(ConversionListing, UnloadedListIsAnError) {
  RecordingReporter reporter;
  const TConvertList list = TConvertList::fromData("h1\nh2\n\n", reporter, {});
  ASSERT_FALSE(list.Loaded());
  EXPECT_EQ(errorOf([&] { unitsListing(list); }), "Conversion file corrupted");
  EXPECT_EQ(errorOf([&] { factorByNames(list, "length", "feet", "inches"); }),
            "Conversion file corrupted");
}

TEST(ConversionListing, DefaultDataFileIsBesideTheProgram) {
  EXPECT_EQ(defaultConvertDataPath(), programFolder() / "convert.dat");
}

TEST(ConversionListing, StreamReporterPrintsPlainLines) {
  std::ostringstream out;
  StreamConversionReporter reporter(out);
  // CR LF pairs become plain line feeds, each report ends with one, and the icon adds no text.
  reporter.report("first\r\n\r\nsecond", MessageIcon::Error);
  reporter.report("third", MessageIcon::Information);
  EXPECT_EQ(out.str(), "first\n\nsecond\nthird\n");
}

}  // namespace
