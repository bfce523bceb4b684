// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "clirun.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"
#include "tape/tapefile.h"

// Tape files: save, open, export and print, and files that fail.
namespace {

TEST(CliFiles, SaveOpenExportAndPrint) {
  const TempFolder folder;
  const std::string tape = folder.file("test.tape");
  const std::string text = folder.file("test.txt");
  // The 3 typed before :save comes back on the display after :open. The "=" then completes the
  // sum, and :export writes each line as value, tab and operator with CRLF endings.
  CliRun r = cli({"--quiet", "-e", "12+3", "-e", ":save " + tape, "-e", ":new", "-e",
                  ":open " + tape, "-e", ":display", "-e", "=", "-e", ":export " + text});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "3\n");
  EXPECT_EQ(readText(text), "12\t+\r\n3\t=\r\n15\tT\r\n");
  r = cli({"--format", "1", "--print", tape});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "12.00\t+\n");
}

TEST(CliFiles, FindSumAndCsv) {
  const TempFolder folder;
  const std::string tape = folder.file("month.tape");
  const std::string csv = folder.file("month.CSV");
  CliRun r = cli({"--quiet",
                  "--format",
                  "1",
                  "-e",
                  "1250+30.5+",
                  "-e",
                  ":select 1",
                  "-e",
                  ":note Coffee, \"beans\"",
                  "-e",
                  "1250+",
                  "-e",
                  ":find 1,250.00",
                  "-e",
                  ":find COFFEE",
                  "-e",
                  ":find tea",
                  "-e",
                  ":select 0 1",
                  "-e",
                  ":sum",
                  "-e",
                  ":save " + tape,
                  "-e",
                  ":export " + csv});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "0:                1,250.00 +\n"
            "2:                1,250.00 +\n"
            "1:                   30.50 +  Coffee, \"beans\"\n"
            "no line shows tea\n"
            "2 lines: sum 1,280.50, average 640.25\n");
  // CSV rows count lines from 1, while :find counts from 0. A field holding a comma or a quote is
  // quoted, and inner quotes are doubled. Value always uses a plain dot decimal with no thousands
  // separator.
  const std::string rows =
      "Line,Number,Value,Operator,Kind,Note\r\n"
      "1,\"1,250.00\",1250.00,+,entry,\r\n"
      "2,30.50,30.50,+,entry,\"Coffee, \"\"beans\"\"\"\r\n"
      "3,\"1,250.00\",1250.00,+,entry,\r\n";
  // The .CSV extension in capitals still selects CSV export.
  EXPECT_EQ(readText(csv), rows);
  r = cli({"--format", "1", "--print", tape, "--csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, rows);
  // With a comma as the decimal mark, fields are separated by ";" and Number uses the regional
  // 1.250,00. Value stays 1250.00.
  r = cli({"--format", "1", "--decimal", ",", "--thousands", ".", "--print", tape, "--csv"});
  EXPECT_TRUE(
      r.out.starts_with("Line;Number;Value;Operator;Kind;Note\r\n1;1.250,00;1250.00;+;entry;\r\n"))
      << r.out;
  // --csv without --print is a usage error and exits with status 2.
  EXPECT_EQ(cli({"--csv", "-e", "1"}).status, 2);
  r = cli({"--quiet", "-e", "1+", "-e", ":sum"});
  // One selected line is too few for :sum.
  EXPECT_EQ(r.err, "numarill-cli: :sum needs two or more selected lines\n");
}

TEST(CliFiles, BadTapeFilesFail) {
  const TempFolder folder;
  const std::filesystem::path wrong = folder / "wrong.tape";
  writeText(wrong, std::string("tape") + char(41));
  // The reader rejects this content as a tape file of the wrong version, as the expected error
  // shows.
  CliRun r = cli({"--quiet", "-e", "5", "-e", ":open " + wrong.string(), "-e", ":display"});
  EXPECT_EQ(r.status, 1);
  // After the failed open, the entry 5 typed before it is still on the display.
  EXPECT_EQ(r.out, "5\n") << "a failed open changes nothing";
  EXPECT_EQ(r.err, "numarill-cli: Wrong version Numarill tape file\n");
  // --print on a missing file exits with status 1.
  EXPECT_EQ(cli({"--print", "/nonexistent.tape"}).status, 1);
}

// A file whose notes block names a line its events do not make is refused
// whole: --print prints nothing of it, as :open changes nothing.
TEST(CliFiles, PrintRefusesANoteBeyondTheLinesBeforePrinting) {
  const TempFolder folder;
  // 12+3= makes the lines 0 (12 +), 1 (3 =) and 2 (15 T).
  const std::vector<TCalcEvent> events{1, 2, CalcEvent::Add, 3, CalcEvent::Equals};
  struct Row {
    const char* name;
    int noteLine;
    int status;
    std::string out;
    std::string err;
  };
  const Row rows[] = {
      {"note on the last line", 2, 0, "12\t+\n3\t=\n15\tT\trent\n", ""},
      {"note one line beyond", 3, 1, "", "numarill-cli: Not a valid Numarill tape file\n"},
      {"note far beyond", 900, 1, "", "numarill-cli: Not a valid Numarill tape file\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = folder.file("notes.tape");
    // The same path is rewritten for every row, with one note naming that row's line.
    writeText(file, encodeTapeFile(events, TapeNotes{{row.noteLine, "rent"}}));
    const CliRun printed = cli({"--print", file});
    EXPECT_EQ(printed.status, row.status);
    EXPECT_EQ(printed.out, row.out);
    EXPECT_EQ(printed.err, row.err);
    // :open must refuse the same files with the same status and message; only standard error and
    // the status are compared.
    const CliRun opened = cli({"--quiet", "-e", ":open " + file, "-e", ":tape"});
    EXPECT_EQ(opened.status, row.status);
    EXPECT_EQ(opened.err, row.err);
  }
}

}  // namespace
