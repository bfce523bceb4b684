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
