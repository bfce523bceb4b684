#include "settings/numarillsettings.h"

#include <gtest/gtest.h>

#include "settings/inipath.h"
#include "engine/numarillerror.h"
#include "settings/settingskeys.h"
#include "tempfolder.h"

namespace {

class SettingsTest : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "numarill.INI";
  IniFile ini{path};
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
  const MainSettings main = readMainSettings(ini, "/opt/numarill/");
  EXPECT_TRUE(main.tapeVisible);
  EXPECT_EQ(main.fixFloat, 0);
  EXPECT_EQ(main.pasteAddWhere, 0);
  EXPECT_EQ(main.pasteAddWhat, 0);
  EXPECT_EQ(main.tapeFolder, "/opt/numarill");
  EXPECT_EQ(readMainSettings(ini, "/").tapeFolder, "/");

  const ConversionSettings conversion = readConversionSettings(ini);
  EXPECT_EQ(conversion.category, "length");
  EXPECT_EQ(conversion.from, "feet");
  EXPECT_EQ(conversion.to, "inches");
  EXPECT_EQ(conversion.factor, "12");
  EXPECT_EQ(conversion.special, 0);
  EXPECT_EQ(conversion.operatorCode, 11);

  const TapeSettings tape = readTapeSettings(ini);
  EXPECT_EQ(tape.fontName, "MS Sans Serif");
  EXPECT_EQ(tape.fontSize, 8);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SettingsTest, RangeRules) {
  struct Case {
    const char* file;
    bool tapeVisible;
    int fixFloat, where, what;
  };
  const Case cases[] = {
      {"TapeVisible=0\nFixFloat=0x2\n", false, 2, 0, 0},
      {"TapeVisible=yes\nFixFloat=9\n", true, 0, 0, 0},
      {"FixFloat=7\nPasteAddWhere=5\nPasteAddWhat=3\n", true, 0, 0, 3},
      {"FixFloat=$4\nPasteAddWhere=-2\nPasteAddWhat=4\n", true, 4, 0, 0},
      {"FixFloat=-1\nPasteAddWhere=2\nPasteAddWhat=0x3\n", true, 0, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writeText(path, std::string("[Settings]\n") + c.file);
    const MainSettings s = readMainSettings(ini, folder.path());
    EXPECT_EQ(s.tapeVisible, c.tapeVisible);
    EXPECT_EQ(s.fixFloat, c.fixFloat);
    EXPECT_EQ(s.pasteAddWhere, c.where);
    EXPECT_EQ(s.pasteAddWhat, c.what);
  }
}

TEST_F(SettingsTest, WritesEverySectionInOrder) {
  MainSettings main;
  main.tapeVisible = false;
  main.fixFloat = 4;
  main.tapeFolder = "/home/user/tapes";
  writeMainSettings(ini, main);
  ConversionSettings conversion;
  conversion.special = 2;
  conversion.factor = "0.3048";
  writeConversionSettings(ini, conversion);
  writeTapeSettings(ini, TapeSettings{"DejaVu Sans", 11});
  EXPECT_EQ(readText(path),
            "[Settings]\nTapeVisible=0\nFixFloat=4\nPasteAddWhere=0\nPasteAddWhat=0\n"
            "TapeFolder=/home/user/tapes\n\n"
            "[Conversion]\nCategory=length\nFrom=feet\nTo=inches\nFactor=0.3048\nSpecial=2\n"
            "Operator=11\n\n"
            "[Tape Settings]\nFont name=DejaVu Sans\nFont Size=11\n");
  EXPECT_EQ(readMainSettings(ini, "/").tapeFolder, "/home/user/tapes");
  EXPECT_EQ(readConversionSettings(ini).special, 2);
  EXPECT_EQ(readTapeSettings(ini).fontName, "DejaVu Sans");
}

TEST_F(SettingsTest, PlacementSections) {
  const WindowPlacement stored{10, 20, 310, 420, -1, -2, -3, -4, 2, 5};
  writePlacement(ini, placementSection("MainForm"), stored, PlacementSize::WithoutSize);
  writePlacement(ini, IniSection::TapeForm, stored, PlacementSize::WithSize);
  EXPECT_EQ(readText(path),
            "[MainForm Settings]\nLeft=10\nTop=20\nMinX=-1\nMinY=-2\nMaxX=-3\nMaxY=-4\n"
            "ShowCmd=2\nflags=5\n\n"
            "[TapeForm Settings]\nLeft=10\nTop=20\nRight=310\nBottom=420\nMinX=-1\nMinY=-2\n"
            "MaxX=-3\nMaxY=-4\nShowCmd=2\nflags=5\n");

  const WindowPlacement current{1, 2, 3, 4, 5, 6, 7, 8, 1, 0};
  // The show state is never read back; without size Right and Bottom are not read.
  WindowPlacement expected = stored;
  expected.showCmd = current.showCmd;
  EXPECT_EQ(readPlacement(ini, IniSection::TapeForm, current, PlacementSize::WithSize), expected);
  expected.right = current.right;
  expected.bottom = current.bottom;
  EXPECT_EQ(readPlacement(ini, IniSection::TapeForm, current, PlacementSize::WithoutSize),
            expected);
  EXPECT_EQ(readPlacement(ini, IniSection::ConvForm, current, PlacementSize::WithSize), current);
}

TEST_F(SettingsTest, SectionWithoutKeysCountsAsAbsent) {
  writeText(path, "[TapeForm Settings]\n; nothing here\n[MainForm Settings]\nLeft=1\n");
  EXPECT_FALSE(ini.sectionExists(IniSection::TapeForm));
  EXPECT_TRUE(ini.sectionExists("mainform settings"));
}

TEST_F(SettingsTest, FailedWriteStopsTheSave) {
  IniFile bad(folder / "missing" / "numarill.INI");
  EXPECT_THROW(writeMainSettings(bad, MainSettings{}), NumarillError);
}

TEST(IniPath, ReplacesTheExtension) {
  EXPECT_EQ(iniPathFor("/opt/numarill/numarill"), "/opt/numarill/numarill.INI");
  EXPECT_EQ(iniPathFor("/opt/numarill/numarill-cli"), "/opt/numarill/numarill-cli.INI");
  EXPECT_EQ(iniPathFor("C/calc.exe"), "C/calc.INI");
  EXPECT_EQ(iniPathFor("/a.b/prog"), "/a.b/prog.INI");
  EXPECT_EQ(iniPathFor("/a/prog.1.2"), "/a/prog.1.INI");
}

TEST(IniPath, IsBesideTheRunningProgram) {
  EXPECT_EQ(programPath().filename(), "settings_tests");
  EXPECT_EQ(IniPath(), programFolder() / "settings_tests.INI");
  EXPECT_EQ(&IniPath(), &IniPath());
}

}  // namespace
