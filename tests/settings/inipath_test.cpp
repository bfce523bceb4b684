#include "settings/inipath.h"

#include <gtest/gtest.h>

#include <set>

#include "support/filebytes.h"
#include "support/tempfolder.h"

// Where the settings file goes: beside the program when it can live there, in
// the user's configuration folder otherwise.
namespace {

namespace fs = std::filesystem;

// A writability answer for folders named in advance.
struct Writable {
  std::set<fs::path> folders;
  bool operator()(const fs::path& folder) const { return folders.count(folder) != 0; }
};

const SettingsEnvironment kUser{"/home/ann/.cfg", "/home/ann"};

TEST(ChooseIniPath, BesideAWritableProgramFolder) {
  EXPECT_EQ(chooseIniPath("/opt/numarill/numarill", kUser, Writable{{"/opt/numarill"}}),
            "/opt/numarill/numarill.INI");
}

TEST(ChooseIniPath, InTheConfigurationHomeWhenTheFolderIsReadOnly) {
  EXPECT_EQ(chooseIniPath("/usr/lib/numarill/numarill", kUser, Writable{}),
            "/home/ann/.cfg/numarill/numarill.INI");
}

TEST(ChooseIniPath, AnExistingFileBesideTheProgramIsKept) {
  TempFolder folder;
  writeText(folder / "numarill.INI", "[Settings]\nFixFloat=2\n");
  EXPECT_EQ(chooseIniPath(folder / "numarill", kUser, Writable{}), folder / "numarill.INI");
}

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

TEST(ChooseIniPath, TheRealCheckSeesAWritableFolder) {
  TempFolder folder;
  EXPECT_TRUE(folderIsWritable(folder.path()));
  EXPECT_FALSE(folderIsWritable(folder / "missing"));
  EXPECT_FALSE(folderIsWritable(""));
  EXPECT_EQ(chooseIniPath(folder / "numarill", kUser), folder / "numarill.INI");
}

TEST(DefaultTapeFolder, FollowsWhereTheSettingsLive) {
  EXPECT_EQ(defaultTapeFolder("/opt/n/numarill.INI", "/opt/n", "/home/ann/Documents"), "/opt/n");
  EXPECT_EQ(defaultTapeFolder("/home/ann/.config/numarill/numarill.INI", "/usr/lib/numarill",
                              "/home/ann/Documents"),
            "/home/ann/Documents");
  EXPECT_EQ(defaultTapeFolder("/home/ann/.config/numarill/numarill.INI", "/usr/lib/numarill", ""),
            "/usr/lib/numarill");
}

}  // namespace
