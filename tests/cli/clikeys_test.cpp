// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "clirun.h"
#include "support/tempfolder.h"

// Keyboard keys through the key map, by name or code.
namespace {

TEST(CliKeys, KeysByNameAndCodeWithModifiers) {
  const CliRun r =
      cli({"-e", ":key 1", "-e", ":key Num2", "-e", ":key 187 shift", "-e", ":key 3", "-e",
           ":key Enter", "-e", ":key 2 shift", "-e", ":key F9", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "                      12 +\n"
            "                       3 =\n"
            "                      15 T\n"
            "                      15 sqrt\n"
            "     3.87298334620741689 \u00B1\n"
            "-3.87298334620741689\n");
}

TEST(CliKeys, KeysThatMapToNothingOrAreDisabledFail) {
  // Each failing :key is reported and the commands after it still run. :select 0 with
  // :change-operator starts an operator change on 1+2=.
  const CliRun r = cli({"--quiet",
                        "-e",
                        ":key 5 ctrl",
                        "-e",
                        ":key E alt",
                        "-e",
                        ":key C ctrl shift",
                        "-e",
                        ":key V",
                        "-e",
                        ":key Foo",
                        "-e",
                        ":key 5 meta",
                        "-e",
                        ":key",
                        "-e",
                        "1+2=",
                        "-e",
                        ":select 0",
                        "-e",
                        ":change-operator",
                        "-e",
                        ":key 7",
                        "-e",
                        ":key 8 shift",
                        "-e",
                        ":display"});
  // Any failed command makes the final status 1, even though later commands succeed.
  EXPECT_EQ(r.status, 1);
  // During the operator change the digit 7 is disabled, and the message names the action it maps
  // to.
  EXPECT_EQ(r.err,
            "numarill-cli: :key 5 ctrl is not in the key map\n"
            "numarill-cli: :key E alt is not in the key map\n"
            "numarill-cli: :key C ctrl shift is not in the key map\n"
            "numarill-cli: :key V is not in the key map\n"
            "numarill-cli: unknown key Foo\n"
            "numarill-cli: unknown modifier meta (shift, ctrl or alt)\n"
            "numarill-cli: :key needs a key name or code\n"
            "numarill-cli: :key 7 is acDig07, disabled now\n");
  EXPECT_EQ(r.out, "2\n") << "Shift+8 is multiply: it accepted the operator change";
}

TEST(CliKeys, EnterAcceptsANumberChange) {
  const CliRun r = cli({"--quiet", "-e", "12+3=", "-e", ":select 0", "-e", ":change-number", "-e",
                        ":key Delete", "-e", ":key 7", "-e", ":key Enter", "-e", ":tape"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "7\t+\n3\t=\n10\tT\n");
}

TEST(CliKeys, TheFirstKeyAfterAnOpenedTapeIsTyped) {
  const TempFolder dir;
  const std::string tape = dir.file("keys.tape");
  // Both 1 and 4 reach the display after :open, giving 14.
  const CliRun r = cli({"--quiet", "-e", "12+3=", "-e", ":save " + tape, "-e", ":open " + tape,
                        "-e", ":key 1", "-e", ":key 4", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "14\n") << "no key is swallowed after an open";
}

TEST(CliKeys, CtrlTConverts) {
  // With this data file, Ctrl+T converts 2 into 24.
  const CliRun r =
      cli({"--quiet", "--convert-data", std::string(NUMARILL_TEST_DATA) + "/convert/small.dat",
           "-e", "2", "-e", ":key T ctrl", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "24\n");
}

TEST(CliKeys, TraceReportsKeys) {
  // --trace prints one line per key: two numbers and whether the key was taken. F2 is refused
  // here.
  const CliRun r = cli({"--quiet", "--trace", "-e", ":key 5", "-e", ":key Num+", "-e", ":key F2"});
  EXPECT_EQ(r.out, "5\t5\tok\n13\t5\tok\n21\t5\trefused\n");
}

}  // namespace

namespace {

// The "," and "." of key lines and :key as the keyboard types them: the
// region's thousands separator is skipped in the integer part of a number.
TEST(CliKeys, TypedThousandsSeparators) {
  struct Row {
    const char* name;
    std::vector<std::string> regional;
    std::vector<std::string> lines;
    std::string display;
  };
  const std::vector<std::string> enUS = {"--decimal", ".", "--thousands", ","};
  const std::vector<std::string> deDE = {"--decimal", ",", "--thousands", "."};
  // In en_US the comma is skipped inside the integer part, so 1,250.00 + 380.50 = 1,630.5. Right
  // after an operator the comma starts a fraction: 5 + 0.5 = 5.5. In "1.5,5" the comma is a second
  // decimal point and is refused, which leaves 1.55. When the thousands separator is an
  // apostrophe, a blank or nothing, both keys act as the decimal point: 1.5 + 1.5 = 3.
  const Row rows[] = {
      {"en_US", enUS, {"1,250.00+380.50="}, "1,630.5"},
      {"en_US, a thousands key after an operator is the decimal point", enUS, {"5+,5="}, "5.5"},
      {"en_US, after the decimal point it is a second one, refused", enUS, {"1.5,5="}, "1.55"},
      {"en_US, :key", enUS, {"1", ":key ,", ":key 2", ":key .", ":key 5"}, "12.5"},
      {"en_US, the keypad's decimal key", enUS, {"1", ":key Num.", "5"}, "1.5"},
      {"de_DE", deDE, {"1.250,00+380,50="}, "1.630,5"},
      {"de_DE, :key", deDE, {"1", ":key .", ":key 2", ":key ,", ":key 5"}, "12,5"},
      {"apostrophe: both keys are the decimal point",
       {"--decimal", ".", "--thousands", "'"},
       {"1,5+1.5="},
       "3"},
      {"a blank: both keys are the decimal point",
       {"--decimal", ",", "--thousands", " "},
       {"1.5+1,5="},
       "3"},
      {"none: both keys are the decimal point",
       {"--decimal", ".", "--thousands", ""},
       {"1,5+1.5="},
       "3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The arguments are --quiet, then the regional flags, then each line as its own -e, then a
    // final :display whose output is the only line compared.
    std::vector<std::string> args = {"--quiet"};
    args.insert(args.end(), row.regional.begin(), row.regional.end());
    for (const std::string& line : row.lines) {
      args.push_back("-e");
      args.push_back(line);
    }
    args.push_back("-e");
    args.push_back(":display");
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.display + "\n");
  }
}

}  // namespace
