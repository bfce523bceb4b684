// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/abouttexts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "about/versionresource.h"
#include "base/programpath.h"

namespace {

using Strings = std::vector<std::string>;

// Builds the project's version block with the given fixed-file flags. Without withFileVersion, the
// first table's third entry is erased; the Prerelease test shows this is the entry the version
// number comes from.
TVerInfoObj info(std::uint32_t flags, bool withFileVersion = true) {
  VersionResource r = numarillVersionResource("2.1.0.0", "August, 2002", "n", "n", flags);
  if (!withFileVersion) r.tables[0].entries.erase(r.tables[0].entries.begin() + 2);
  return TVerInfoObj::fromBlock(buildVersionBlock(r));
}

TEST(AboutTexts, OfTheProgramsOwnVersionInformation) {
  const AboutTexts t = aboutTextsForFile(programPath());
  EXPECT_EQ(aboutLines(t),
            (Strings{"About Numarill", "Numarill - version 2.1.0.0",
                     "Copyright \u00A9 2002 Kestrin", "First appeared in Kestrin, U.S. Edition",
                     "August, 2002", "Written by the Numarill team at Kestrin"}));
  EXPECT_FALSE(t.beta);
}

TEST(AboutTexts, FallbacksWithoutVersionInformation) {
  const Strings fallback = {"About Numarill",           "Numarill",
                            "Copyright \u00A9 Kestrin", "First appeared in Kestrin, U.S. Edition",
                            "Monthuary 32, 2001",       "Written by the Numarill team"};
  // A path that does not exist and a data file with no version information give the very same
  // fallback lines and no beta.
  for (const std::filesystem::path& file :
       {std::filesystem::path("/no/such/file"),
        std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "small.dat"}) {
    const AboutTexts t = aboutTextsForFile(file);
    EXPECT_EQ(aboutLines(t), fallback);
    EXPECT_FALSE(t.beta);
  }
}

TEST(AboutTexts, Prerelease) {
  const AboutTexts beta = aboutTexts(info(FixedFileInfo::kPrerelease), "Numarill");
  EXPECT_TRUE(beta.beta);
  EXPECT_EQ(beta.versionLine, "Numarill - beta version 2.1.0.0");
  // Without a file version, a beta's line is the name followed by the word beta. The name passed
  // in replaces the program's in both the version line and the caption.
  const AboutTexts betaNoVersion = aboutTexts(info(0x3, false), "Numarill");
  EXPECT_TRUE(betaNoVersion.beta);
  EXPECT_EQ(betaNoVersion.versionLine, "Numarill beta");
  const AboutTexts release = aboutTexts(info(0x1 | 0x4), "Calc");
  EXPECT_FALSE(release.beta);
  EXPECT_EQ(release.versionLine, "Calc - version 2.1.0.0");
  EXPECT_EQ(release.caption, "About Calc");
}

TEST(AboutTexts, WritesOneLineEach) {
  std::ostringstream out;
  // Every line ends in a newline, the last one included, in the same order as aboutLines.
  writeAboutLines(out, aboutTextsForFile("/no/such/file"));
  EXPECT_EQ(out.str(),
            "About Numarill\nNumarill\nCopyright \u00A9 Kestrin\nFirst appeared in Kestrin, U.S. "
            "Edition\nMonthuary 32, 2001\nWritten by the Numarill team\n");
}

}  // namespace
