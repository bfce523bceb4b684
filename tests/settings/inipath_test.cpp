// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inipath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "settings/inifile.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/ordinaryuser.h"
#include "support/tempfolder.h"

// Where the settings file goes: beside the program when it can live there, in
// the user's configuration folder otherwise.
namespace {

namespace fs = std::filesystem;

// A writability answer for folders named in advance.
struct Writable {
  // Reports a path as writable only if it is in the set, so choices can be tested for paths that
  // do not exist.
  std::set<fs::path> folders;
  bool operator()(const fs::path& folder) const { return folders.count(folder) != 0; }
};

// The first field is the configuration home and the second the home folder, as the expected paths
// below show.
const SettingsEnvironment kUser{"/home/ann/.cfg", "/home/ann"};

// When the program's folder is writable, the settings file sits beside the program and is named
// after it with .INI added.
TEST(ChooseIniPath, BesideAWritableProgramFolder) {
  EXPECT_EQ(chooseIniPath("/opt/numarill/numarill", kUser, Writable{{"/opt/numarill"}}),
            "/opt/numarill/numarill.INI");
}

// Otherwise it goes to a folder named after the program inside the configuration home.
TEST(ChooseIniPath, InTheConfigurationHomeWhenTheFolderIsReadOnly) {
  EXPECT_EQ(chooseIniPath("/usr/lib/numarill/numarill", kUser, Writable{}),
            "/home/ann/.cfg/numarill/numarill.INI");
}

// An existing file beside the program is kept only when both it and its folder are writable;
// either one alone sends the settings to the user path.
TEST(ChooseIniPath, AnExistingFileBesideTheProgramIsKeptWhenItCanBeWritten) {
  TempFolder folder;
  const fs::path beside = folder / "numarill.INI";
  writeText(beside, "[Settings]\nFixFloat=2\n");
  const fs::path user = "/home/ann/.cfg/numarill/numarill.INI";
  struct Row {
    const char* name;
    Writable writable;
    fs::path expected;
  };
  const Row rows[] = {
      {"file and folder writable", Writable{{folder.path(), beside}}, beside},
      {"a read-only file", Writable{{folder.path()}}, user},
      {"a read-only folder", Writable{{beside}}, user},
      {"neither", Writable{}, user},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(chooseIniPath(folder / "numarill", kUser, row.writable), row.expected);
  }
}

// Runs on the real file system as an ordinary user, so the 0444 mode really applies. The first
// seeding copies the read-only file's values to the user path, a later seeding leaves the changed
// user file alone, and the file beside the program never changes.
TEST(ChooseIniPath, AReadOnlyFileBesideTheProgramGivesTheStartingValues) {
  TempFolder dir;
  fs::create_directories(dir / "lib");
  writeText(dir / "lib" / "numarill.INI", "[Settings]\nFixFloat=2\n");
  ::chmod((dir / "lib" / "numarill.INI").c_str(), 0444);
  const SettingsEnvironment environment{(dir / "cfg").string(), ""};
  const std::vector<std::string> seen = asOrdinaryUser(dir, [&] {
    const fs::path chosen = chooseIniPath(dir / "lib" / "numarill", environment);
    fs::create_directories(chosen.parent_path());
    seedUserSettings(dir / "lib" / "numarill.INI", chosen);
    IniFile ini(chosen);
    const int startValue = ini.readInteger("Settings", "FixFloat", 0);
    ini.writeInteger("Settings", "FixFloat", 3);
    // A second start finds the user's own file and leaves it as it is.
    seedUserSettings(dir / "lib" / "numarill.INI", chosen);
    return std::vector<std::string>{chosen.string(), std::to_string(startValue), readText(chosen)};
  });
  EXPECT_EQ(seen, (std::vector<std::string>{(dir / "cfg" / "numarill" / "numarill.INI").string(),
                                            "2", "[Settings]\nFixFloat=3\n"}));
  EXPECT_EQ(readText(dir / "lib" / "numarill.INI"), "[Settings]\nFixFloat=2\n");
}

// A folder with mode 0777 is refused before any file is made, and the error names the folder.
TEST(WriteSettingsFile, AFolderOthersMayWriteToIsRefused) {
  TempFolder dir;
  fs::create_directories(dir / "open");
  ::chmod((dir / "open").c_str(), 0777);
  IniFile ini(dir / "open" / "numarill.INI");
  EXPECT_EQ(errorOf([&] { ini.writeInteger("Settings", "FixFloat", 1); }),
            "Unable to write to " + (dir / "open" / "numarill.INI").string() + ". The folder \"" +
                (dir / "open").string() + "\" cannot be trusted. Other users may write to it");
  EXPECT_FALSE(fs::exists(dir / "open" / "numarill.INI"));
}

// A configuration home that is unset or relative falls back to .config under the home folder; when
// the home folder is unset or relative too, the path stays beside the program even though that
// folder is not writable.
TEST(ChooseIniPath, TheConfigurationHomeFallsBackToDotConfig) {
  struct Row {
    const char* name;
    SettingsEnvironment environment;
    fs::path expected;
  };
  const Row rows[] = {
      {"unset", {"", "/home/ann"}, "/home/ann/.config/numarill/numarill.INI"},
      {"relative", {"cfg", "/home/ann"}, "/home/ann/.config/numarill/numarill.INI"},
      {"no home either", {"", ""}, "/usr/lib/numarill/numarill.INI"},
      {"relative home", {"", "ann"}, "/usr/lib/numarill/numarill.INI"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(chooseIniPath("/usr/lib/numarill/numarill", row.environment, Writable{}),
              row.expected);
  }
}

// Without a writability answer of its own, chooseIniPath uses folderIsWritable, which is false for
// a missing folder and for an empty path.
TEST(ChooseIniPath, TheRealCheckSeesAWritableFolder) {
  TempFolder folder;
  EXPECT_TRUE(folderIsWritable(folder.path()));
  EXPECT_FALSE(folderIsWritable(folder / "missing"));
  EXPECT_FALSE(folderIsWritable(""));
  EXPECT_EQ(chooseIniPath(folder / "numarill", kUser), folder / "numarill.INI");
}

// If the settings file lies in the program's folder, tapes go there too; otherwise they go to the
// documents folder, and to the program folder when that is empty.
TEST(DefaultTapeFolder, FollowsWhereTheSettingsLive) {
  EXPECT_EQ(defaultTapeFolder("/opt/n/numarill.INI", "/opt/n", "/home/ann/Documents"), "/opt/n");
  EXPECT_EQ(defaultTapeFolder("/home/ann/.config/numarill/numarill.INI", "/usr/lib/numarill",
                              "/home/ann/Documents"),
            "/home/ann/Documents");
  EXPECT_EQ(defaultTapeFolder("/home/ann/.config/numarill/numarill.INI", "/usr/lib/numarill", ""),
            "/usr/lib/numarill");
}

}  // namespace
