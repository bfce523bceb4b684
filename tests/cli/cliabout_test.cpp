// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "clirun.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

// The About text, from a program file with or without version information.
namespace {

// A file holding plain text has no version information, so --about prints the fixed fallback lines
// and still exits with status 0.
TEST(CliAbout, FallbackLinesForAFileWithoutVersionInformation) {
  const TempFolder folder;
  const std::filesystem::path plain = folder / "plain";
  writeText(plain, "not a program");
  const CliRun r = cli({"--about", plain.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "About Numarill\nNumarill\nCopyright \u00A9 Kestrin\nFirst appeared in Kestrin, U.S. "
            "Edition\nMonthuary 32, 2001\nWritten by the Numarill team\n");
}

TEST(CliAbout, BuiltProgramCarriesItsVersion) {
  // Runs the built program through the shell, so the version comes from the real program file; the
  // check only looks for the version line somewhere in the output.
  FILE* pipe = popen((std::string(NUMARILL_CLI_PATH) + " --about").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512] = {};
  // Reads at most 511 bytes and keeps the zeroed last byte; the string is built from n, so it ends
  // where the read stopped.
  const std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  // pclose gives the child's wait status, which is 0 only for a normal exit with status 0.
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_NE(std::string(buffer, n).find("Numarill - version 2.1.0.0\n"), std::string::npos);
}

TEST(CliAbout, VersionNamesTheLicense) {
  // The --version text is compared whole, so any change to its wording or line order fails here.
  FILE* pipe = popen((std::string(NUMARILL_CLI_PATH) + " --version").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[1024] = {};
  const std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(std::string(buffer, n),
            "numarill-cli 2.1.0.0\n"
            "Copyright \u00A9 2002 Kestrin\n"
            "License GPL-3.0-or-later: GNU GPL version 3 or later "
            "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace
