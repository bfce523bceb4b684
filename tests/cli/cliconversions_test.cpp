// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "clirun.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

// Units, factors and the Convert key from a conversion data file.
namespace {

TEST(CliConversions, UnitsFactorAndConvert) {
  const TempFolder folder;
  const std::filesystem::path data = folder / "convert.dat";
  writeText(data,
            "Conversions\nCategory\tFrom\tTo\tFactor\n"
            "length\tfeet\tinches\tx12\nlength\tyards\tfeet\tx3\n");
  // Unit names match regardless of case: yards to feet is x3 and feet to inches is x12, so the
  // chained factor is x36. An unknown unit fails the run with status 1 and names the unit on
  // standard error.
  CliRun r = cli({"--quiet", "--convert-data", data.string(), "-e", ":units", "-e",
                  ":factor Length YARDS inches", "-e", ":factor length feet miles"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "length: inches, feet, yards\nx36\n");
  EXPECT_NE(r.err.find("miles"), std::string::npos) << r.err;

  // The first :convert turns 5 into 60, which is 5 x12. After :invert the hint reads inches to
  // feet, so the second :convert divides 60 by 12 and gives 5 again.
  r = cli({"--quiet", "--convert-data", data.string(), "-e", "5", "-e", ":convert", "-e",
           ":display", "-e", ":invert", "-e", ":hint", "-e", ":convert", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "60\nlength: inches to feet\n5\n");
}

TEST(CliConversions, MissingDataDisablesConvert) {
  // A missing data file makes :hint report the corruption and refuses :convert with status 1, but
  // :invert still sets a direction that the next :hint shows.
  CliRun r = cli({"--quiet", "--convert-data", "/nonexistent/convert.dat", "-e", ":hint", "-e", "5",
                  "-e", ":convert", "-e", ":invert", "-e", ":hint"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Conversion file corrupted\nlength: inches to feet\n")
      << "every invert rewrites the hint";
  EXPECT_NE(r.err.find(":convert is not available now"), std::string::npos) << r.err;
}

}  // namespace
