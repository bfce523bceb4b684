// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/numarillsettings.h"

#include <gtest/gtest.h>

#include "base/numarillerror.h"
#include "base/programpath.h"
#include "settings/inipath.h"
#include "settings/settingskeys.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

// Members are initialised in declaration order, so the folder exists before path is built from it,
// and path before ini uses it.
class SettingsTest : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "numarill.INI";
  IniFile ini{path};
};

TEST_F(SettingsTest, TapeFontDefaultsWithoutAFile) {
  const TapeSettings tape = readTapeSettings(ini);
  EXPECT_EQ(tape.fontName, "MS Sans Serif");
  EXPECT_EQ(tape.fontSize, 8);
  // Reading the defaults must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SettingsTest, TapeFontRoundTrip) {
  writeTapeSettings(ini, TapeSettings{"DejaVu Sans", 11});
  // The exact bytes written: the section header, then "Font name" and "Font Size" in that order,
  // each line ending in a newline.
  EXPECT_EQ(readText(path), "[Tape Settings]\nFont name=DejaVu Sans\nFont Size=11\n");
  EXPECT_EQ(readTapeSettings(ini), (TapeSettings{"DejaVu Sans", 11}));
}

// Each row gives the family picked in the dialog (none or a name) and the size the dialog reports;
// the expected results keep the size within 8 to 16, so 72 gives 16 and both 6 and -1 give 8.
TEST(TapeFont, ChosenInTheFontDialog) {
  struct Row {
    const char* name;
    std::optional<std::string> picked;
    int size;
    TapeSettings result;
  };
  const TapeSettings stored{"MS Sans Serif", 10};
  const Row rows[] = {
      {"OK without a change keeps the stored name", std::nullopt, 10, {"MS Sans Serif", 10}},
      {"a new size alone keeps the name", std::nullopt, 12, {"MS Sans Serif", 12}},
      {"a picked family replaces the name", "DejaVu Sans", 10, {"DejaVu Sans", 10}},
      {"an empty pick counts as none", "", 9, {"MS Sans Serif", 9}},
      {"too large", std::nullopt, 72, {"MS Sans Serif", 16}},
      {"too small", std::nullopt, 6, {"MS Sans Serif", 8}},
      {"no size (a pixel-sized font)", std::nullopt, -1, {"MS Sans Serif", 8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(chosenTapeFont(stored, row.picked, row.size), row.result);
  }
}

// Values read from the file: a size below 1 gives 8, one above 200 gives 200, and a name that is
// not valid UTF-8 gives the default name while the size is kept.
TEST_F(SettingsTest, TapeFontThatCannotBeShownGivesTheDefault) {
  struct Row {
    const char* name;
    std::string text;
    TapeSettings expected;
  };
  const Row rows[] = {
      {"size 0", "Font name=DejaVu Sans\nFont Size=0\n", {"DejaVu Sans", 8}},
      {"negative size", "Font name=DejaVu Sans\nFont Size=-12\n", {"DejaVu Sans", 8}},
      {"size 1 stays", "Font name=DejaVu Sans\nFont Size=1\n", {"DejaVu Sans", 1}},
      {"size 200 stays", "Font name=DejaVu Sans\nFont Size=200\n", {"DejaVu Sans", 200}},
      {"a larger size is the largest",
       "Font name=DejaVu Sans\nFont Size=201\n",
       {"DejaVu Sans", 200}},
      {"a size beyond any font", "Font name=DejaVu Sans\nFont Size=99999\n", {"DejaVu Sans", 200}},
      {"a name of broken UTF-8", "Font name=Deja\xff\xfeSans\nFont Size=9\n", {"MS Sans Serif", 9}},
      {"a cut sequence", "Font name=Caf\xc3\nFont Size=9\n", {"MS Sans Serif", 9}},
      {"a surrogate", "Font name=\xed\xa0\x80\nFont Size=9\n", {"MS Sans Serif", 9}},
      {"valid UTF-8 stays",
       "Font name=Noto Sans \xe6\x97\xa5\xe6\x9c\xac\nFont Size=9\n",
       {"Noto Sans \xe6\x97\xa5\xe6\x9c\xac", 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row rewrites the whole file, so no row sees another row's keys.
    writeText(path, "[Tape Settings]\n" + row.text);
    EXPECT_EQ(readTapeSettings(ini), row.expected);
  }
}

TEST_F(SettingsTest, PlacementSections) {
  // The fields in order: left, top, right, bottom, minimised x and y, maximised x and y, show
  // state and flags; Minimized is written as ShowCmd=2.
  const WindowPlacement stored{10, 20, 310, 420, -1, -2, -3, -4, ShowState::Minimized, 5};
  // placementSection("MainForm") names the "MainForm Settings" section, and WithoutSize leaves out
  // Right and Bottom; a blank line separates the two sections in the file.
  writePlacement(ini, placementSection("MainForm"), stored, PlacementSize::WithoutSize);
  writePlacement(ini, IniSection::TapeForm, stored, PlacementSize::WithSize);
  EXPECT_EQ(readText(path),
            "[MainForm Settings]\nLeft=10\nTop=20\nMinX=-1\nMinY=-2\nMaxX=-3\nMaxY=-4\n"
            "ShowCmd=2\nflags=5\n\n"
            "[TapeForm Settings]\nLeft=10\nTop=20\nRight=310\nBottom=420\nMinX=-1\nMinY=-2\n"
            "MaxX=-3\nMaxY=-4\nShowCmd=2\nflags=5\n");

  // Every field of current differs from stored, so each field of a result shows which of the two
  // it came from.
  const WindowPlacement current{1, 2, 3, 4, 5, 6, 7, 8, ShowState::Normal, 0};
  // The show state is never read back; without size Right and Bottom are not read.
  WindowPlacement expected = stored;
  expected.showCmd = current.showCmd;
  EXPECT_EQ(readPlacement(ini, IniSection::TapeForm, current, PlacementSize::WithSize), expected);
  expected.right = current.right;
  expected.bottom = current.bottom;
  EXPECT_EQ(readPlacement(ini, IniSection::TapeForm, current, PlacementSize::WithoutSize),
            expected);
  // A section that was never written gives back current unchanged.
  EXPECT_EQ(readPlacement(ini, IniSection::ConvForm, current, PlacementSize::WithSize), current);
}

TEST_F(SettingsTest, SectionWithoutKeysCountsAsAbsent) {
  // A section holding only a comment line counts as absent, and the second check shows that
  // section names match regardless of case.
  writeText(path, "[TapeForm Settings]\n; nothing here\n[MainForm Settings]\nLeft=1\n");
  EXPECT_FALSE(ini.sectionExists(IniSection::TapeForm));
  EXPECT_TRUE(ini.sectionExists("mainform settings"));
}

TEST_F(SettingsTest, FailedWriteStopsTheSave) {
  // The folder "missing" is never made, so the write fails and must throw NumarillError.
  IniFile bad(folder / "missing" / "numarill.INI");
  EXPECT_THROW(writeTapeSettings(bad, TapeSettings{}), NumarillError);
}

TEST(IniPath, ReplacesTheExtension) {
  // The last extension is replaced by ".INI", or ".INI" is appended when there is none; a dot in a
  // folder name does not count, and "prog.1.2" loses only ".2".
  EXPECT_EQ(iniPathFor("/opt/numarill/numarill"), "/opt/numarill/numarill.INI");
  EXPECT_EQ(iniPathFor("/opt/numarill/numarill-cli"), "/opt/numarill/numarill-cli.INI");
  EXPECT_EQ(iniPathFor("C/calc.exe"), "C/calc.INI");
  EXPECT_EQ(iniPathFor("/a.b/prog"), "/a.b/prog.INI");
  EXPECT_EQ(iniPathFor("/a/prog.1.2"), "/a/prog.1.INI");
}

TEST(IniPath, IsBesideTheRunningProgram) {
  // Holds only while the test program is named settings_tests.
  EXPECT_EQ(programPath().filename(), "settings_tests");
  EXPECT_EQ(IniPath(), programFolder() / "settings_tests.INI");
  // IniPath returns the same object on every call.
  EXPECT_EQ(&IniPath(), &IniPath());
}

}  // namespace
