// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/tconvertlist.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/numarillerror.h"
#include "recordingreporter.h"
#include "support/errorcapture.h"
#include "support/tempfolder.h"

namespace {

// A data file: the two header lines, then the records, one per line.
std::string dat(std::initializer_list<std::string_view> records) {
  // The first two lines are a header that the loader skips whatever they say; HeaderOnlyLoadsEmpty
  // puts arbitrary text in their place.
  std::string text = "Numarill conversion data\ncategory\tfrom\tto\tfactor\n";
  // Every record gets its own line break, so an empty record becomes a blank line, which the first
  // failure case uses to stop the load.
  for (std::string_view r : records) text.append(r).append("\n");
  return text;
}

// The reporter is declared before the list, so it is constructed first and already exists when
// fromData reports through it while the list is being built; swapping the two members would hand
// fromData an unconstructed reporter.
struct Loaded {
  RecordingReporter reporter;
  TConvertList list;
  explicit Loaded(std::string_view data, const RegionalSettings& regional = {},
                  LinkBudget budget = {})
      : list(TConvertList::fromData(data, reporter, regional, budget)) {}

  // Unit names come back in the order GetUnits gives them, smallest unit first, as the chain test
  // shows with u399 before u0.
  std::vector<std::string> units(std::string_view category) const {
    std::vector<UnitEntry> entries;
    list.GetUnits(list.categoryIndex(category), entries);
    std::vector<std::string> names;
    for (const UnitEntry& e : entries) names.push_back(e.name);
    return names;
  }
  std::vector<std::string> categories() const {
    std::vector<std::string> names;
    for (int i = 0; i < list.CategoryCount(); ++i) names.push_back(list.CategoryName(i));
    return names;
  }
  // Both unit names are looked up within the category, so lookup rules such as ignoring case
  // apply; the result is the factor text, a code letter followed by a number, such as x12 or d36.
  std::string factor(std::string_view category, std::string_view from, std::string_view to) const {
    const int c = list.categoryIndex(category);
    return list.GetFactor(c, list.unitIndex(c, from), list.unitIndex(c, to));
  }
};

// The text reported with the Information icon when a load stops; the error sits inside double
// quotes.
std::string loadFailure(std::string_view error) {
  return "The following error occurred while attempting to load Numarill's conversion data: \"" +
         std::string(error) +
         "\". The conversion file is damaged. Please reinstall Numarill to restore the file. Unit "
         "conversion will not be available until you do so.";
}

// The text reported when only one line is skipped; its paragraphs are separated by CR LF pairs.
std::string lineFailure(std::string_view line, std::string_view error) {
  return "Numarill was unable to process this line from the conversion file:\r\n\r\n" +
         std::string(line) + "\r\n\r\nThis line caused the following error:\r\n\r\n" +
         std::string(error) +
         "\r\n\r\nThe conversion defined by that line will be omitted. You can restore the "
         "undamaged conversion file by reinstalling Numarill.";
}

using Names = std::vector<std::string>;

// Data of two lines or fewer holds no records, so it loads with no categories and no message; a
// trailing line break after the second line does not make a third line.
TEST(TConvertList, HeaderOnlyLoadsEmpty) {
  for (std::string_view data : {"", "one line", "Numarill\r\nheader\r\n", "a\nb"}) {
    SCOPED_TRACE(data);
    Loaded l(data);
    EXPECT_TRUE(l.list.Loaded());
    EXPECT_EQ(l.list.CategoryCount(), 0);
    EXPECT_TRUE(l.reporter.messages.empty());
  }
}

struct FailureCase {
  const char* name;
  std::string data;
  std::string error;
};

// Each case stops the whole load rather than skipping a line: Loaded turns false and exactly one
// message is reported. A blank line, or one made only of tabs and control characters, fails at
// field 0, while a line with fewer than four fields fails at field 3, a lone space counting as a
// field. A d0 factor fails while ordering, and composing x1e4000 twice gives 1e8000, beyond the
// range.
TEST(TConvertList, FailuresEndTheLoad) {
  const FailureCase cases[] = {
      {"blank line", dat({"length\tfeet\tinches\tx12", ""}), "List index out of bounds (0)"},
      {"line of control characters", dat({"\t\x01\r"}), "List index out of bounds (0)"},
      {"a space is a field", dat({"\t \t"}), "List index out of bounds (3)"},
      {"three fields", dat({"length\tfeet\tinches"}), "List index out of bounds (3)"},
      {"one field", dat({"length"}), "List index out of bounds (3)"},
      {"division by zero while deriving", dat({"a\tb\tc\tx0", "a\tb\td\tx5"}),
       "Floating point division by zero"},
      {"zero while ordering", dat({"a\tb\tc\td0"}), "Floating point division by zero"},
      {"overflow while deriving", dat({"a\tb\tc\tx1e4000", "a\tc\td\tx1e4000"}),
       "Floating point overflow"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l(c.data);
    EXPECT_FALSE(l.list.Loaded());
    ASSERT_EQ(l.reporter.messages.size(), 1u);
    EXPECT_EQ(l.reporter.messages[0].text, loadFailure(c.error));
    EXPECT_EQ(l.reporter.messages[0].icon, MessageIcon::Information);
  }
}

// A chain of units, declared from its first unit to its last.
std::string chain(int units) {
  // Two header lines, which the loader skips.
  std::string text = "h\nh\n";
  // Record i says u_i is twice u_(i+1), so u0 is 2^k times u_k; n units need n-1 records.
  for (int i = 0; i + 1 < units; ++i)
    text += "n\tu" + std::to_string(i) + "\tu" + std::to_string(i + 1) + "\tx2\n";
  return text;
}

TEST(TConvertList, LinksALargeCategory) {
  // Four hundred units, as a list of currencies would have: a chain, the shape
  // that takes the most passes to link, ends with every unit linked to every
  // other one and the units from the smallest to the largest.
  Loaded l(chain(400));
  EXPECT_TRUE(l.list.Loaded());
  EXPECT_TRUE(l.reporter.messages.empty());
  const std::vector<std::string> units = l.units("n");
  ASSERT_EQ(units.size(), 400u);
  EXPECT_EQ(units.front(), "u399");
  EXPECT_EQ(units.back(), "u0");
  // u0 is 2^10 = 1024 times u10, so the factor multiplies.
  EXPECT_EQ(l.factor("n", "u0", "u10"), "x1024");
  // From the smaller unit u20 to u0 the factor divides by 2^20 = 1048576.
  EXPECT_EQ(l.factor("n", "u20", "u0"), "d1048576");
}

// A chain of 60 units ends with 60 * 59 = 3540 links, one for each ordered pair. The first case
// allows one fewer, the second only 10 while the 59 records alone bring 118 links with their
// inverses, and the third allows 2000 steps; each message still names the real bounds, not the
// budget passed.
TEST(TConvertList, LinksAndDerivingStepsAreBounded) {
  // The real bounds let two categories of a thousand units load; smaller ones
  // stand in for them here. Every link counts, declared ones and inverses too.
  struct Case {
    const char* name;
    LinkBudget budget;
    std::string error;
  };
  const Case cases[] = {
      {"links", LinkBudget{60 * 59 - 1, LinkBudget::kMaxSteps},
       "The conversion data needs more than 2000000 links between its units"},
      {"declared links", LinkBudget{10, LinkBudget::kMaxSteps},
       "The conversion data needs more than 2000000 links between its units"},
      {"steps", LinkBudget{LinkBudget::kMaxLinks, 2000},
       "Linking the units of the category \"n\" takes more than 200000000 steps"},
  };
  // A budget of exactly 3540 links suffices, so reaching the bound is allowed and only going past
  // it fails.
  Loaded fits(chain(60), {}, LinkBudget{60 * 59, LinkBudget::kMaxSteps});
  EXPECT_TRUE(fits.list.Loaded());
  EXPECT_EQ(fits.units("n").size(), 60u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l(chain(60), {}, c.budget);
    EXPECT_FALSE(l.list.Loaded());
    ASSERT_EQ(l.reporter.messages.size(), 1u);
    EXPECT_EQ(l.reporter.messages[0].text, loadFailure(c.error));
  }
}

// The message carries the whole path as given, here one inside a folder that does not exist.
TEST(TConvertList, MissingFileNamesTheFullPath) {
  const TempFolder folder;
  RecordingReporter reporter;
  const std::filesystem::path missing = folder / "no-such-dir" / "convert.dat";
  TConvertList list(missing, reporter, RegionalSettings{});
  EXPECT_FALSE(list.Loaded());
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text, loadFailure("Cannot open file " + missing.string()));

  RecordingReporter dirReporter;
  // Opening a folder as the data file also fails with one message; its text is not checked.
  TConvertList folderList(folder.path(), dirReporter, RegionalSettings{});
  EXPECT_FALSE(folderList.Loaded());
  EXPECT_EQ(dirReporter.messages.size(), 1u);
}

TEST(TConvertList, ReadsAFile) {
  RecordingReporter reporter;
  // NUMARILL_TEST_DATA names the folder of test data files; the categories come back sorted.
  TConvertList list(std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "small.dat", reporter,
                    RegionalSettings{});
  EXPECT_TRUE(list.Loaded());
  EXPECT_TRUE(reporter.messages.empty());
  ASSERT_EQ(list.CategoryCount(), 2);
  EXPECT_EQ(list.CategoryName(0), "length");
  EXPECT_EQ(list.CategoryName(1), "temperature");
}

TEST(TConvertList, DisabledLinesAreIgnoredEvenWhenShort) {
  // A first field of x in either case marks a line disabled, and it is dropped before its field
  // count is checked, so these short lines raise no failure.
  Loaded l(dat({"x", "X\tanything", "x\ta\tb\tq", "length\tfeet\tinches\tx12"}));
  EXPECT_TRUE(l.list.Loaded());
  EXPECT_TRUE(l.reporter.messages.empty());
  EXPECT_EQ(l.categories(), Names{"length"});
}

TEST(TConvertList, UnreadableFactorSkipsTheLine) {
  // A factor that does not read as a number skips only its own line, with one message each, and
  // the load goes on; X3 is accepted with its code in capitals, and the later x12 for feet and
  // inches takes effect because the skipped line made no link.
  Loaded l(dat({"Length\tFeet\tInches\tx", "length\tyards\tfeet\tX3", "length\tmiles\tyards\txabc",
                "length\tfeet\tinches\tx12"}));
  EXPECT_TRUE(l.list.Loaded());
  ASSERT_EQ(l.reporter.messages.size(), 2u);
  EXPECT_EQ(l.reporter.messages[0].text,
            lineFailure("length\tfeet\tinches\tx", "'' is not a valid floating point value"));
  EXPECT_EQ(l.reporter.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(l.reporter.messages[1].text,
            lineFailure("length\tmiles\tyards\txabc", "'abc' is not a valid floating point value"));
  EXPECT_EQ(l.units("length"), (Names{"inches", "feet", "yards"}));
}

// The quoted line is the prepared text, lowercased with spaces turned into underscores, while the
// error quotes the number with its space.
TEST(TConvertList, QuotesTheLineAsPrepared) {
  Loaded l(dat({"Length\tNautical Miles\tfeet\t\"x1 2\""}));
  ASSERT_EQ(l.reporter.messages.size(), 1u);
  EXPECT_EQ(l.reporter.messages[0].text, lineFailure("length\tnautical_miles\tfeet\t\"x1_2\"",
                                                     "'1 2' is not a valid floating point value"));
}

TEST(TConvertList, DerivesOrdersAndInverts) {
  // Inches to yards is 12 * 3 = 36 and divides because yards are larger; the reverse multiplies by
  // the same number, and a unit to itself is x1.
  Loaded l(dat({"length\tfeet\tinches\tx12", "length\tyards\tfeet\tx3"}));
  EXPECT_TRUE(l.list.Loaded());
  EXPECT_TRUE(l.reporter.messages.empty());
  EXPECT_EQ(l.units("length"), (Names{"inches", "feet", "yards"}));
  EXPECT_EQ(l.factor("length", "inches", "yards"), "d36");
  EXPECT_EQ(l.factor("length", "yards", "inches"), "x36");
  EXPECT_EQ(l.factor("length", "feet", "inches"), "x12");
  EXPECT_EQ(l.factor("length", "inches", "feet"), "d12");
  EXPECT_EQ(l.factor("length", "yards", "yards"), "x1");
}

TEST(TConvertList, FirstDeclarationHolds) {
  // Later records for a pair already linked, including the reverse direction with x99, are
  // ignored; the inverse of the first record stays d12.
  Loaded l(
      dat({"length\tfeet\tinches\tx12", "length\tfeet\tinches\tx13", "length\tinches\tfeet\tx99"}));
  EXPECT_EQ(l.factor("length", "feet", "inches"), "x12");
  EXPECT_EQ(l.factor("length", "inches", "feet"), "d12");
}

TEST(TConvertList, FirstPathWins) {
  // Inconsistent on purpose: a to c is 6 through b and 70 through d. The unit
  // list is a, b, c, d; a's links are met in the order b, d.
  Loaded l(dat({"n\ta\tb\tx2", "n\tb\tc\tx3", "n\ta\td\tx10", "n\td\tc\tx7"}));
  EXPECT_TRUE(l.list.Loaded());
  EXPECT_EQ(l.factor("n", "a", "c"), "x6");
  EXPECT_EQ(l.factor("n", "c", "a"), "d6");
  // b to d comes from a being both 2 b and 10 d, so b is 5 d.
  EXPECT_EQ(l.factor("n", "b", "d"), "x5");
  EXPECT_EQ(l.factor("n", "d", "c"), "x7");
}

TEST(TConvertList, WritesDerivedNumbersWithoutGrouping) {
  // Derived factors use the comma as the decimal separator and no thousands separator; declared
  // ones only have their full stop replaced.
  RegionalSettings comma;
  comma.decimalSeparator = ",";
  comma.thousandsSeparator = ".";
  Loaded l(
      dat({"n\tbase\tk\td1000", "n\tbase\tg\td1e12", "n\tbase\tf\tx0.75", "n\tbase\tt\tx1e10"}),
      comma);
  EXPECT_TRUE(l.list.Loaded());
  // With base = 1e10 t, f = base / 0.75, k = 1000 base and g = 1e12 base, the order from smallest
  // is t, base, f, k, g.
  EXPECT_EQ(l.units("n"), (Names{"t", "base", "f", "k", "g"}));
  // g / k = 1e12 / 1e3 = 1e9, written out in full.
  EXPECT_EQ(l.factor("n", "g", "k"), "x1000000000");
  EXPECT_EQ(l.factor("n", "base", "f"), "x0,75");  // declared: full stop replaced
  // k / f = 1000 * 0.75 = 750.
  EXPECT_EQ(l.factor("n", "k", "f"), "x750");
  EXPECT_EQ(l.factor("n", "g", "t"), "x1e+22");
  // f / t = 1e10 / 0.75 = 13333333333.33..., with the comma as separator.
  EXPECT_EQ(l.factor("n", "f", "t"), "x13333333333,3333333");
}

// Length has five units in two groups that never meet. The group of the first record, feet, inches
// and yards, is kept, and meters and centimeters are left out of the unit list. The load still
// succeeds with one Error message counting 3 of 5, and mass, being complete, adds nothing.
TEST(TConvertList, LinkageMessageKeepsTheReferenceGroup) {
  Loaded l(dat({"length\tfeet\tinches\tx12", "length\tmeters\tcentimeters\tx100",
                "length\tyards\tfeet\tx3", "mass\tpounds\tounces\tx16"}));
  EXPECT_TRUE(l.list.Loaded());
  ASSERT_EQ(l.reporter.messages.size(), 1u);
  EXPECT_EQ(l.reporter.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(l.reporter.messages[0].text,
            "Error loading the conversions file. In the category \"length\", at least one "
            "necessary item is missing. Without this item, only 3 of the 5 conversions are "
            "linked together. Unlinked items will not be displayed in the conversion "
            "dialog.\r\n\r\nPlease reinstall Numarill to restore the conversions file.");
  EXPECT_EQ(l.units("length"), (Names{"inches", "feet", "yards"}));
  EXPECT_EQ(l.units("mass"), (Names{"ounces", "pounds"}));
}

TEST(TConvertList, NamesIgnoreCaseButNotSpaces) {
  // Category and unit names are lowercased, so Feet, feet and fEEt are one unit, but an underscore
  // reads back as a space, so _inches becomes the separate unit " inches".
  Loaded l(
      dat({"Length\tFeet\tINCHES\tx12", "LENGTH\tfeet\t_inches\tx11", "length\tyards\tfEEt\tx3"}));
  EXPECT_EQ(l.categories(), Names{"length"});
  EXPECT_EQ(l.units("length"), (Names{"inches", " inches", "feet", "yards"}));
  EXPECT_EQ(l.factor("length", "Feet", "inches"), "x12");
  EXPECT_EQ(l.factor("length", "feet", " inches"), "x11");
}

TEST(TConvertList, CategoriesAreSortedIgnoringCase) {
  Loaded l(
      dat({"zeta\ta\tb\tx2", "Alpha\ta\tb\tx2", "beta\ta\tb\tx2", "\"Gamma Rays\"\ta\tb\tx2"}));
  // Names are stored lowercased and sorted; the quotes around Gamma Rays are removed and its space
  // is kept.
  EXPECT_EQ(l.categories(), (Names{"alpha", "beta", "gamma rays", "zeta"}));
}

TEST(TConvertList, TemperatureStaysAsDeclared) {
  // Factors with the s code are kept as written and get neither an inverse nor a composition; only
  // the x1.8 record is inverted.
  Loaded l(dat({"Temperature\tfahrenheit\tcelsius\ts1", "temperature\tcelsius\tfahrenheit\ts2",
                "temperature\tkelvin\tcelsius\ts3", "temperature\tcelsius\tkelvin\ts4",
                "temperature\tkelvin\trankine\tx1.8"}));
  EXPECT_TRUE(l.list.Loaded());
  EXPECT_TRUE(l.reporter.messages.empty());
  EXPECT_EQ(l.units("temperature"), (Names{"fahrenheit", "celsius", "kelvin", "rankine"}));
  EXPECT_EQ(l.factor("temperature", "fahrenheit", "celsius"), "s1");
  EXPECT_EQ(l.factor("temperature", "kelvin", "rankine"), "x1.8");
  EXPECT_EQ(l.factor("temperature", "rankine", "kelvin"), "d1.8");
  EXPECT_EQ(l.factor("temperature", "kelvin", "kelvin"), "x1");
  // Neither the special codes' opposite directions nor paths are derived here.
  for (auto [from, to] : {std::pair{"fahrenheit", "kelvin"}, std::pair{"celsius", "rankine"}}) {
    EXPECT_EQ(errorOf([&] { l.factor("temperature", from, to); }),
              "Error: The conversion list object is corrupted. Try reinstalling to refresh the "
              "contents of the convert.dat file.")
        << from << " to " << to;
  }
}

TEST(TConvertList, SpecialLinksElsewhereNeitherComposeNorInvert) {
  // A link with the s code outside temperature behaves the same way: a to c is neither inverted
  // nor composed with a to b.
  Loaded l(dat({"n\ta\tb\tx2", "n\ta\tc\ts3"}));
  EXPECT_TRUE(l.list.Loaded());
  ASSERT_EQ(l.reporter.messages.size(), 0u);
  // c is linked from the reference only; it sorts by its number, 3.
  EXPECT_EQ(l.units("n"), (Names{"c", "b", "a"}));
  // Pairs with no link raise NumarillError rather than returning a factor.
  EXPECT_THROW(l.factor("n", "c", "a"), NumarillError);
  EXPECT_THROW(l.factor("n", "b", "c"), NumarillError);
}

// CategoryName and the list calls report bad indices in different words; with two units, 2 is
// already out of range, and negative indices are reported as given.
TEST(TConvertList, BadIndicesRaise) {
  Loaded l(dat({"length\tfeet\tinches\tx12"}));
  std::vector<UnitEntry> units;
  EXPECT_EQ(errorOf([&] { l.list.CategoryName(1); }), "Index out of bounds: 1");
  EXPECT_EQ(errorOf([&] { l.list.CategoryName(-1); }), "Index out of bounds: -1");
  EXPECT_EQ(errorOf([&] { l.list.GetUnits(3, units); }), "List index out of bounds (3)");
  EXPECT_EQ(errorOf([&] { l.list.GetFactor(0, 0, 2); }), "List index out of bounds (2)");
  EXPECT_EQ(errorOf([&] { l.list.GetFactor(0, -1, -1); }), "List index out of bounds (-1)");
}

TEST(TConvertList, GetUnitsReplacesTheDestination) {
  Loaded l(dat({"length\tfeet\tinches\tx12"}));
  // The old entry is discarded rather than appended to, and each entry points at the unit it
  // names.
  std::vector<UnitEntry> units = {{"old", nullptr}};
  l.list.GetUnits(0, units);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].name, "inches");
  ASSERT_NE(units[0].unit, nullptr);
  EXPECT_EQ(units[0].unit->Name, "inches");
}

}  // namespace
