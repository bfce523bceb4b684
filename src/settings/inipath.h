// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The settings file of a program file: its path with the extension replaced by
// ".INI" (or with ".INI" added when it has none), in the same folder.
std::filesystem::path iniPathFor(const std::filesystem::path& programFile);

// What the choice of the settings file reads from the environment.
struct SettingsEnvironment {
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME, empty when unset
  std::string home;           // $HOME, empty when unset
  // The running process's variables.
  static SettingsEnvironment current();
};

// Whether the calling user may create and replace files in the folder.
bool folderIsWritable(const std::filesystem::path& folder);
// Whether the calling user may write there: create and replace files in a
// folder, or change a file.
bool pathIsWritable(const std::filesystem::path& path);

// The name of the settings file in the user's configuration folder.
inline constexpr const char* kUserSettingsFolder = "numarill";
inline constexpr const char* kUserSettingsFile = "numarill.INI";

// The user's configuration folder for the program: "numarill" in
// $XDG_CONFIG_HOME, or in ~/.config when that variable is unset, empty or not
// an absolute path (relative values are not valid there). Empty when neither
// gives an absolute folder.
std::filesystem::path userSettingsFolder(const SettingsEnvironment& environment);

// Where a program file keeps its settings. Beside the program (iniPathFor) when
// it can be written there: the program's folder is writable and the file, if
// it exists, too. That is a portable copy or a build tree, where the settings
// travel with the program. An installed program's folder or its settings file
// is not writable by its users, and writing beside it would fail at every
// exit, so it uses numarill.INI in userSettingsFolder() instead (a file beside
// the program then gives its starting values: seedUserSettings). Without a
// home or configuration folder the file stays beside the program.
std::filesystem::path chooseIniPath(
    const std::filesystem::path& programFile, const SettingsEnvironment& environment,
    const std::function<bool(const std::filesystem::path&)>& writable = pathIsWritable);

// The user's own settings file starts as a copy of the one beside the program,
// so that what an administrator set there still holds: when `userFile` does
// not exist and `besideFile` can be read, its contents are written to
// `userFile`. Does nothing otherwise. Raises NumarillError when the copy
// cannot be written.
void seedUserSettings(const std::filesystem::path& besideFile,
                      const std::filesystem::path& userFile);

// Whether a settings file lies beside the program rather than in the user's
// configuration folder.
bool settingsBesideProgram(const std::filesystem::path& iniFile,
                           const std::filesystem::path& programFolder);

// The first folder of the tape dialogs when the settings name none: the
// program's folder while the settings live beside the program (as they always
// did), the user's documents folder once they live in the user's configuration
// folder; the program's folder when no documents folder is known.
std::filesystem::path defaultTapeFolder(const std::filesystem::path& iniFile,
                                        const std::filesystem::path& programFolder,
                                        const std::filesystem::path& documentsFolder);

// The settings file of the running program, fixed on the first call (which
// also creates the user's configuration folder when the file goes there). The
// programs call it while they start, before any window exists.
const std::filesystem::path& IniPath();
