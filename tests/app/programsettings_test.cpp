// SPDX-License-Identifier: GPL-3.0-or-later
// The options that persist between runs: the typed keys of [Settings] and
// [Conversion], what the start hands to the controller, and the exit save.
#include "app/programsettings.h"

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "controllerfixture.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

// Every test shares one numarill.INI in a fresh TempFolder. The writer counts calls so tests can
// assert how many writes a save made; the tests check that reading alone leaves a missing file
// uncreated.
class ProgramSettings : public ControllerTest {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "numarill.INI";
  int writes = 0;
  // Counts every write of the file and passes it on.
  IniFile ini{path, [this](const std::filesystem::path& file, std::string_view bytes) {
                ++writes;
                writeFileAtomically(file, bytes);
              }};
};

TEST_F(ProgramSettings, DefaultsWithoutAFile) {
  // Without a file every key takes its default. The tape folder defaults to the program folder
  // with its trailing slash dropped, while "/" stays "/".
  const MainSettings main = readMainSettings(ini, "/opt/numarill/");
  EXPECT_TRUE(main.tapeVisible);
  EXPECT_EQ(main.fixFloat, DisplayMode::Float);
  EXPECT_EQ(main.paste.where, PasteAddWhere::Nothing);
  EXPECT_EQ(main.paste.what, PasteAddWhat::Add);
  EXPECT_EQ(main.tapeFolder, "/opt/numarill");
  EXPECT_EQ(readMainSettings(ini, "/").tapeFolder, "/");

  const ConversionSettings conversion = readConversionSettings(ini);
  EXPECT_EQ(conversion.category, "length");
  EXPECT_EQ(conversion.from, "feet");
  EXPECT_EQ(conversion.to, "inches");
  EXPECT_EQ(conversion.factor, "12");
  EXPECT_EQ(conversion.special, SpecialConversion::Factor);
  EXPECT_EQ(conversion.operatorCode, CalcEvent::Multiply);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProgramSettings, RangeRules) {
  struct Case {
    const char* file;
    bool tapeVisible;
    DisplayMode fixFloat;
    PasteAddWhere where;
    PasteAddWhat what;
  };
  using enum DisplayMode;
  // Traces: "0" turns the tape off, while "yes" is no number and keeps the default on. "0x2" reads
  // as 2, which is Fixed3, and "$4" reads as 4, Currency. FixFloat -1, 5, 7 and 9 fall back to
  // Float. PasteAddWhere 1 and 2 give AfterNumber and AfterLine, while 5 and -2 give Nothing.
  // PasteAddWhat 1 and 3 (or 0x3) give Multiply and Divide, while 4 gives Add.
  const Case cases[] = {
      {"TapeVisible=0\nFixFloat=0x2\n", false, Fixed3, PasteAddWhere::Nothing, PasteAddWhat::Add},
      {"TapeVisible=yes\nFixFloat=9\n", true, Float, PasteAddWhere::Nothing, PasteAddWhat::Add},
      {"FixFloat=7\nPasteAddWhere=5\nPasteAddWhat=3\n", true, Float, PasteAddWhere::Nothing,
       PasteAddWhat::Divide},
      {"FixFloat=$4\nPasteAddWhere=-2\nPasteAddWhat=4\n", true, Currency, PasteAddWhere::Nothing,
       PasteAddWhat::Add},
      {"FixFloat=-1\nPasteAddWhere=2\nPasteAddWhat=0x3\n", true, Float, PasteAddWhere::AfterLine,
       PasteAddWhat::Divide},
      {"FixFloat=5\nPasteAddWhere=1\nPasteAddWhat=1\n", true, Float, PasteAddWhere::AfterNumber,
       PasteAddWhat::Multiply},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    writeText(path, std::string("[Settings]\n") + k.file);
    const MainSettings s = readMainSettings(ini, folder.path());
    EXPECT_EQ(s.tapeVisible, k.tapeVisible);
    EXPECT_EQ(s.fixFloat, k.fixFloat);
    EXPECT_EQ(s.paste.where, k.where);
    EXPECT_EQ(s.paste.what, k.what);
  }
}

// An out-of-range FixFloat reads as Float, and writing then stores Float's code 0 in place of the
// 7 found.
TEST_F(ProgramSettings, AnUnknownFormatIsWrittenBackAsFloatingPoint) {
  writeText(path, "[Settings]\nFixFloat=7\n");
  const MainSettings main = readMainSettings(ini, folder.path());
  EXPECT_EQ(main.fixFloat, DisplayMode::Float);
  writeMainSettings(ini, main);
  EXPECT_NE(readText(path).find("FixFloat=0\n"), std::string::npos) << readText(path);
}

TEST_F(ProgramSettings, WritesEverySectionInOrder) {
  MainSettings main;
  main.tapeVisible = false;
  main.fixFloat = DisplayMode::Currency;
  main.tapeFolder = "/home/user/tapes";
  main.keepTape = true;
  writeMainSettings(ini, main);
  ConversionSettings conversion;
  conversion.special = SpecialConversion::CelsiusToFahrenheit;
  conversion.factor = "0.3048";
  writeConversionSettings(ini, conversion);
  writeTapeSettings(ini, TapeSettings{"DejaVu Sans", 11});
  // Each section ends with a blank line. Currency is written as 4, the default paste options as 0
  // and 0, CelsiusToFahrenheit as 2 and the default Multiply operator as 11. Category, From and To
  // keep their defaults, since only the special and the factor were set.
  EXPECT_EQ(readText(path),
            "[Settings]\nTapeVisible=0\nFixFloat=4\nPasteAddWhere=0\nPasteAddWhat=0\n"
            "TapeFolder=/home/user/tapes\nKeepTape=1\n\n"
            "[Conversion]\nCategory=length\nFrom=feet\nTo=inches\nFactor=0.3048\nSpecial=2\n"
            "Operator=11\n\n"
            "[Tape Settings]\nFont name=DejaVu Sans\nFont Size=11\n");
  // Reading back gives the same values; the stored TapeFolder wins over the "/" program folder.
  EXPECT_EQ(readMainSettings(ini, "/"), main);
  EXPECT_EQ(readConversionSettings(ini), conversion);
  EXPECT_EQ(writes, 3) << "each section is one write";
}

TEST_F(ProgramSettings, KeepTapeIsReadAsABooleanThatDefaultsToOn) {
  const struct {
    const char* file;
    bool keepTape;
  } cases[] = {
      {"", true},
      {"KeepTape=1\n", true},
      {"KeepTape=0\n", false},
      {"keeptape=0x1\n", true},
      {"KeepTape=yes\n", true},
      {"KeepTape=00\n", false},
      {"KeepTape=-4\n", true},
  };
  // Keys match case-insensitively ("keeptape"). "0x1" and "-4" are nonzero numbers and read as on,
  // "00" is zero and reads as off, and "yes", being no number, keeps the default on.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    writeText(path, std::string("[Settings]\n") + k.file);
    EXPECT_EQ(readMainSettings(ini, folder.path()).keepTape, k.keepTape);
  }
}

TEST_F(ProgramSettings, KeepTapeRoundTripThroughStartCommandAndExit) {
  // Three starts in a row share one file, each toggling the option and saving at exit, so the
  // stored value goes 0, then 1, then 0 again as each start reads what the last one saved.
  loadStartSettings(ini, "/opt/numarill", c);
  EXPECT_TRUE(c.keepTape()) << "a first start keeps the tape";
  // The menu action's checked state follows the option, both at start and after the toggle.
  EXPECT_TRUE(c.isActionChecked(ActionId::acOptKeepTape));
  c.acOptKeepTapeExecute();
  EXPECT_FALSE(c.isActionChecked(ActionId::acOptKeepTape));
  saveExitSettings(ini, c);
  EXPECT_NE(readText(path).find("KeepTape=0\n"), std::string::npos) << readText(path);

  ShownView offView;
  MemoryClipboard offClipboard;
  Controller off(offView, offClipboard);
  loadStartSettings(ini, "/opt/numarill", off);
  EXPECT_FALSE(off.keepTape()) << "KeepTape=0 keeps no tape";
  off.acOptKeepTapeExecute();
  saveExitSettings(ini, off);
  EXPECT_NE(readText(path).find("KeepTape=1\n"), std::string::npos) << readText(path);

  ShownView nextView;
  MemoryClipboard nextClipboard;
  Controller next(nextView, nextClipboard);
  loadStartSettings(ini, "/opt/numarill", next);
  EXPECT_TRUE(next.keepTape());
  next.acOptKeepTapeExecute();
  saveExitSettings(ini, next);
  EXPECT_NE(readText(path).find("KeepTape=0\n"), std::string::npos) << readText(path);
}

// The toggle's own write touches KeepTape alone: every other line stays.
TEST_F(ProgramSettings, KeepTapeToggleWritesThatKeyAlone) {
  // writeKeepTapeSetting makes one write and edits only [Settings]. The new key goes after that
  // section's last line, the comment included, ahead of [Other]. A second call changes the value
  // in place.
  writeText(path, "[Settings]\nFixFloat=3\n; mine\n[Other]\nx=1\n");
  writeKeepTapeSetting(ini, true);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(readText(path), "[Settings]\nFixFloat=3\n; mine\nKeepTape=1\n[Other]\nx=1\n");
  writeKeepTapeSetting(ini, false);
  EXPECT_EQ(readText(path), "[Settings]\nFixFloat=3\n; mine\nKeepTape=0\n[Other]\nx=1\n");
  EXPECT_FALSE(readMainSettings(ini, folder.path()).keepTape);
}

// A lowercase value ("x11") and a lowercase key ("platform") are both accepted, and an unknown
// value such as "mir" falls back to Auto.
TEST_F(ProgramSettings, PlatformIsReadAndNeverWritten) {
  const struct {
    const char* file;
    PlatformSetting platform;
  } cases[] = {
      {"", PlatformSetting::Auto},
      {"Platform=auto\n", PlatformSetting::Auto},
      {"Platform=x11\n", PlatformSetting::X11},
      {"platform=Wayland\n", PlatformSetting::Wayland},
      {"Platform=mir\n", PlatformSetting::Auto},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    writeText(path, std::string("[Settings]\n") + k.file);
    EXPECT_EQ(readPlatformSetting(ini), k.platform);
  }
  writeText(path, "[Settings]\nPlatform=wayland\n");
  // The exit save leaves an existing Platform line as it was, since the setting is only read.
  saveExitSettings(ini, c);
  EXPECT_NE(readText(path).find("Platform=wayland\n"), std::string::npos) << readText(path);
}

TEST_F(ProgramSettings, AnUnknownPlatformIsNamedOnce) {
  const struct {
    const char* file;
    const char* message;  // nullptr: none
  } cases[] = {
      {"", nullptr},
      {"Platform=auto\n", nullptr},
      {"Platform=X11\n", nullptr},
      {"platform=Wayland\n", nullptr},
      {"Platform=mir\n",
       "numarill: [Settings] Platform=mir is not known and was ignored (auto, x11 or wayland; "
       "auto is used)"},
      {"Platform=\n", nullptr},
      {"Platform=x\x1b[2Jy\n",
       "numarill: [Settings] Platform=x\\x1b[2Jy is not known and was ignored (auto, x11 or "
       "wayland; auto is used)"},
  };
  // No message for known names or an empty value. An unknown value is named in full, with control
  // characters shown as escapes, so the ESC byte appears as the four characters \x1b.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    writeText(path, std::string("[Settings]\n") + k.file);
    const std::optional<std::string> message = unknownPlatformMessage(ini);
    if (k.message) {
      EXPECT_EQ(message, std::string(k.message));
    } else {
      EXPECT_EQ(message, std::nullopt);
    }
  }
}

TEST_F(ProgramSettings, SpecialAndOperatorKeepAnyStoredCode) {
  // Special and Operator are kept as raw integers: 9 and -3 survive reading though no such
  // conversion or event is named in these tests.
  writeText(path, "[Conversion]\nSpecial=9\nOperator=-3\n");
  const ConversionSettings conversion = readConversionSettings(ini);
  EXPECT_EQ(int(conversion.special), 9);
  EXPECT_EQ(conversion.operatorCode, -3);
}

TEST_F(ProgramSettings, FailedWriteStopsTheSave) {
  // This IniFile gets no writer callback; with its parent folder missing, the write throws
  // NumarillError.
  IniFile bad(folder / "missing" / "numarill.INI");
  EXPECT_THROW(writeMainSettings(bad, MainSettings{}), NumarillError);
}

TEST_F(ProgramSettings, StartWithoutAFileGivesTheDefaults) {
  // Starting without a file applies every default to the controller and shows the conversion as
  // "category: from to to". It leaves the display empty, and neither creates the file nor writes.
  const StartSettings start = loadStartSettings(ini, "/opt/numarill", c);
  EXPECT_EQ(start.tapeFont, TapeSettings{});
  EXPECT_TRUE(c.tapeVisible());
  EXPECT_EQ(c.FixFloat(), DisplayMode::Float);
  EXPECT_EQ(c.pasteOptions(), PasteOptions{});
  EXPECT_EQ(c.dialogs().openFolder, "/opt/numarill");
  EXPECT_EQ(c.dialogs().saveFolder, "/opt/numarill");
  EXPECT_EQ(c.conversion(), ConversionSettings{});
  EXPECT_EQ(view.convertHint, "length: feet to inches");
  EXPECT_EQ(view.display, "") << "the start shows nothing yet";
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(writes, 0);
}

TEST_F(ProgramSettings, StartFolderFollowsWhereTheSettingsLive) {
  struct Row {
    const char* name;
    std::filesystem::path programFolder;
    std::filesystem::path documents;
    std::string expected;
  };
  // The program folder is the default when the settings file sits in it (the first row, whose
  // program folder holds the INI) or when no documents folder is known; otherwise the documents
  // folder is used. A stored TapeFolder overrides both.
  const Row rows[] = {
      {"settings beside the program", folder.path(), "/home/ann/Documents", folder.path().string()},
      {"settings in the configuration folder", "/usr/lib/numarill", "/home/ann/Documents",
       "/home/ann/Documents"},
      {"no documents folder known", "/usr/lib/numarill", "", "/usr/lib/numarill"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    loadStartSettings(ini, row.programFolder, c, row.documents);
    EXPECT_EQ(c.dialogs().openFolder, row.expected);
    EXPECT_EQ(c.dialogs().saveFolder, row.expected);
  }
  writeText(path, "[Settings]\nTapeFolder=/home/ann/tapes\n");
  loadStartSettings(ini, "/usr/lib/numarill", c, "/home/ann/Documents");
  EXPECT_EQ(c.dialogs().openFolder, "/home/ann/tapes") << "a stored folder wins";
}

TEST_F(ProgramSettings, StartHandsTheSettingsToTheController) {
  writeText(path,
            "[Settings]\nTapeVisible=0\nFixFloat=2\nPasteAddWhere=1\nPasteAddWhat=3\n"
            "TapeFolder=/home/user/tapes\n"
            "[Conversion]\nCategory=temperature\nFrom=Fahrenheit\nTo=Celsius\nFactor=\n"
            "Special=1\nOperator=10\n"
            "[Tape Settings]\nFont name=DejaVu Sans\nFont Size=12\n");
  // Codes traced: FixFloat 2 is Fixed3, so 2/3 displays 0.667. PasteAddWhere 1 is AfterNumber,
  // PasteAddWhat 3 is Divide, Special 1 is FahrenheitToCelsius and Operator 10 is Divide.
  // start.main must equal what the controller then holds.
  const StartSettings start = loadStartSettings(ini, "/opt/numarill", c);
  EXPECT_EQ(start.tapeFont, (TapeSettings{"DejaVu Sans", 12}));
  EXPECT_EQ(start.main, c.settings());
  EXPECT_FALSE(c.tapeVisible());
  EXPECT_EQ(c.FixFloat(), DisplayMode::Fixed3);
  EXPECT_EQ(c.pasteOptions(), (PasteOptions{PasteAddWhere::AfterNumber, PasteAddWhat::Divide}));
  EXPECT_EQ(c.dialogs().openFolder, "/home/user/tapes");
  EXPECT_EQ(c.dialogs().saveFolder, "/home/user/tapes");
  EXPECT_EQ(c.ConvSpecial(), SpecialConversion::FahrenheitToCelsius);
  EXPECT_EQ(c.ConvOperator(), CalcEvent::Divide);
  EXPECT_EQ(view.convertHint, "temperature: Fahrenheit to Celsius");
  keys("2/3=");
  EXPECT_EQ(view.display, "0.667") << "the display format read at start applies";
}

TEST_F(ProgramSettings, ExitSaveWritesEveryKeyInOrderWithOneWrite) {
  // Content already in the file comes first and untouched. The save appends MainForm, Settings,
  // Conversion, TapeForm and Tape Settings, in that order, in a single write.
  writeText(path, "; kept\n[Other]\nKey=Value\n");
  MainSettings main;
  main.tapeFolder = "/home/user/tapes";
  c.applySettings(main);
  c.acFixFloatExecute(DisplayMode::Fixed2);
  c.setPasteOptions({PasteAddWhere::AfterLine, PasteAddWhat::Subtract});
  // Toggling the default visible tape gives TapeVisible=0. Fixed2 is written as 1, AfterLine and
  // Subtract as 2 and 2, Divide as 10, and ShowState::Normal as ShowCmd=1.
  c.acVuVisibleExecute();
  c.TakeConversion(
      {"length", "metres", "feet", "0.3048", SpecialConversion::Factor, CalcEvent::Divide});
  ExitWindowSettings windows;
  // The expected main form section carries no Right or Bottom key, unlike the tape form's.
  windows.mainForm = WindowPlacement{100, 50, 0, 0, -1, -1, -8, -8, ShowState::Normal, 0};
  windows.tapeForm = WindowPlacement{434, 50, 594, 530, -1, -1, -8, -8, ShowState::Normal, 0};
  windows.tapeFont = TapeSettings{"DejaVu Sans", 10};
  saveExitSettings(ini, c, windows);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(readText(path),
            "; kept\n[Other]\nKey=Value\n\n"
            "[MainForm Settings]\nLeft=100\nTop=50\nMinX=-1\nMinY=-1\nMaxX=-8\nMaxY=-8\n"
            "ShowCmd=1\nflags=0\n\n"
            "[Settings]\nTapeVisible=0\nFixFloat=1\nPasteAddWhere=2\nPasteAddWhat=2\n"
            "TapeFolder=/home/user/tapes\nKeepTape=1\n\n"
            "[Conversion]\nCategory=length\nFrom=metres\nTo=feet\nFactor=0.3048\nSpecial=0\n"
            "Operator=10\n\n"
            "[TapeForm Settings]\nLeft=434\nTop=50\nRight=594\nBottom=530\nMinX=-1\nMinY=-1\n"
            "MaxX=-8\nMaxY=-8\nShowCmd=1\nflags=0\n\n"
            "[Tape Settings]\nFont name=DejaVu Sans\nFont Size=10\n");
}

TEST_F(ProgramSettings, StartReadsTheWindowsPlacementsOnce) {
  writeText(path,
            "[MainForm Settings]\nLeft=100\nTop=x\n"
            "[TapeForm Settings]\nLeft=434\nTop=50\nRight=594\nBottom=530\nflags=2\n"
            "[ConvForm Settings]\nShowCmd=1\n");
  // Only integer values are taken, so "Top=x" leaves top unset. A section with any key counts as
  // existing even when it gives no place. Without the file every placement is the default, and
  // none of these reads writes.
  const StartSettings start = loadStartSettings(ini, "/opt/numarill", c);
  StoredPlacement main;
  main.exists = true;
  main.left = 100;
  EXPECT_EQ(start.mainForm, main) << "a value that is no integer is not stored";
  StoredPlacement tape;
  tape.exists = true;
  tape.left = 434;
  tape.top = 50;
  tape.right = 594;
  tape.bottom = 530;
  tape.flags = 2;
  EXPECT_EQ(start.tapeForm, tape);
  StoredPlacement conv;
  conv.exists = true;
  EXPECT_EQ(start.convForm, conv) << "a section with keys exists, even without a place";
  std::filesystem::remove(path);
  EXPECT_EQ(loadStartSettings(ini, "/opt/numarill", c).tapeForm, StoredPlacement{});
  EXPECT_EQ(writes, 0);
}

TEST_F(ProgramSettings, ExitSaveWritesTheConvertDialogsPlacementFirst) {
  // A convert-dialog placement puts [ConvForm Settings] ahead of [Settings]. Reading it back gives
  // storedPlacementOf the same placement.
  ExitWindowSettings windows;
  windows.convForm = WindowPlacement{20, 30, 366, 330, -1, -1, -8, -8, ShowState::Normal, 0};
  saveExitSettings(ini, c, windows);
  EXPECT_EQ(writes, 1);
  const std::string conv =
      "[ConvForm Settings]\nLeft=20\nTop=30\nRight=366\nBottom=330\nMinX=-1\nMinY=-1\n"
      "MaxX=-8\nMaxY=-8\nShowCmd=1\nflags=0\n\n[Settings]\n";
  EXPECT_EQ(readText(path).substr(0, conv.size()), conv);
  const StartSettings next = loadStartSettings(ini, "/opt/numarill", c);
  EXPECT_EQ(next.convForm, storedPlacementOf(*windows.convForm));
}

TEST_F(ProgramSettings, ExitSaveWritesBackWhatTheStartRead) {
  // Values the start normalised are written back normalised (FixFloat 7 and PasteAddWhere 5 both
  // become 0), while PasteAddWhat=3 and the unknown key stay. Missing keys go after the section's
  // existing lines, and [Conversion] is appended.
  writeText(path, "[Settings]\nFixFloat=7\nPasteAddWhere=5\nPasteAddWhat=3\nUnknown=x\n");
  loadStartSettings(ini, "/opt/numarill", c);
  saveExitSettings(ini, c);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(readText(path),
            "[Settings]\nFixFloat=0\nPasteAddWhere=0\nPasteAddWhat=3\nUnknown=x\n"
            "TapeVisible=1\nTapeFolder=/opt/numarill\nKeepTape=1\n\n"
            "[Conversion]\nCategory=length\nFrom=feet\nTo=inches\nFactor=12\nSpecial=0\n"
            "Operator=11\n");

  ShownView nextView;
  MemoryClipboard nextClipboard;
  Controller next(nextView, nextClipboard);
  // The next start, from another program folder, reads the same settings because TapeFolder is now
  // stored.
  loadStartSettings(ini, "/elsewhere", next);
  EXPECT_EQ(next.settings(), c.settings()) << "the next start reads what the exit saved";
  EXPECT_EQ(next.conversion(), c.conversion());
}

TEST_F(ProgramSettings, FailedExitSaveLeavesTheFileAsItWas) {
  writeText(path, "[Settings]\nFixFloat=2\n");
  int attempts = 0;
  // This writer throws on every call, so the save cannot reach the file.
  IniFile failing(path, [&](const std::filesystem::path&, std::string_view) {
    ++attempts;
    throw NumarillError("Cannot write file. No space left on device", "No space left on device");
  });
  loadStartSettings(failing, "/opt/numarill", c);
  // The message joins "Unable to write to", the path and the failure's cause. Exactly one attempt
  // is made, and the file keeps its old bytes.
  EXPECT_EQ(errorOf([&] { saveExitSettings(failing, c); }),
            "Unable to write to " + path.string() + ". No space left on device");
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(readText(path), "[Settings]\nFixFloat=2\n");
}

}  // namespace
