#include <gtest/gtest.h>

#include <filesystem>

#include "clirun.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

// Tape files: save, open, export and print, and files that fail.
namespace {

TEST(CliFiles, SaveOpenExportAndPrint) {
  const TempFolder folder;
  const std::string tape = folder.file("test.tape");
  const std::string text = folder.file("test.txt");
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
  const std::string rows =
      "Line,Number,Value,Operator,Kind,Note\r\n"
      "1,\"1,250.00\",1250.00,+,entry,\r\n"
      "2,30.50,30.50,+,entry,\"Coffee, \"\"beans\"\"\"\r\n"
      "3,\"1,250.00\",1250.00,+,entry,\r\n";
  EXPECT_EQ(readText(csv), rows);
  r = cli({"--format", "1", "--print", tape, "--csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, rows);
  r = cli({"--format", "1", "--decimal", ",", "--thousands", ".", "--print", tape, "--csv"});
  EXPECT_TRUE(
      r.out.starts_with("Line;Number;Value;Operator;Kind;Note\r\n1;1.250,00;1250.00;+;entry;\r\n"))
      << r.out;
  EXPECT_EQ(cli({"--csv", "-e", "1"}).status, 2);
  r = cli({"--quiet", "-e", "1+", "-e", ":sum"});
  EXPECT_EQ(r.err, "numarill-cli: :sum needs two or more selected lines\n");
}

TEST(CliFiles, BadTapeFilesFail) {
  const TempFolder folder;
  const std::filesystem::path wrong = folder / "wrong.tape";
  writeText(wrong, std::string("tape") + char(41));
  CliRun r = cli({"--quiet", "-e", "5", "-e", ":open " + wrong.string(), "-e", ":display"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "5\n") << "a failed open changes nothing";
  EXPECT_EQ(r.err, "numarill-cli: Wrong version Numarill tape file\n");
  EXPECT_EQ(cli({"--print", "/nonexistent.tape"}).status, 1);
}

}  // namespace
