// SPDX-License-Identifier: GPL-3.0-or-later
#include "inipath.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "base/ownfolder.h"
#include "base/programpath.h"
#include "settings/inifile.h"
#include "settings/smallfile.h"

namespace {

// An unset variable and an empty one both give an empty string, which callers then treat as not
// absolute.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path iniPathFor(const std::filesystem::path& programFile) {
  std::filesystem::path ini = programFile;
  // Only the extension changes, so "/opt/calc/calc" becomes "/opt/calc/calc.INI", and "calc.bin"
  // becomes "calc.INI".
  ini.replace_extension(".INI");
  return ini;
}

SettingsEnvironment SettingsEnvironment::current() {
  return {variable("XDG_CONFIG_HOME"), variable("HOME")};
}

bool folderIsWritable(const std::filesystem::path& folder) {
  // Creating a file needs write and search permission on the folder.
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool pathIsWritable(const std::filesystem::path& path) {
  std::error_code ec;
  // A folder needs search permission as well, so it goes through folderIsWritable. A path that
  // does not exist fails access() and counts as not writable.
  if (std::filesystem::is_directory(path, ec)) return folderIsWritable(path);
  return !path.empty() && ::access(path.c_str(), W_OK) == 0;
}

std::filesystem::path userSettingsFolder(const SettingsEnvironment& environment) {
  const std::filesystem::path configHome(environment.xdgConfigHome);
  // A relative or empty XDG_CONFIG_HOME is ignored in favour of HOME/.config; when neither is
  // absolute, the result is empty.
  if (configHome.is_absolute()) return configHome / kUserSettingsFolder;
  const std::filesystem::path home(environment.home);
  if (home.is_absolute()) return home / ".config" / kUserSettingsFolder;
  return {};
}

std::filesystem::path chooseIniPath(
    const std::filesystem::path& programFile, const SettingsEnvironment& environment,
    const std::function<bool(const std::filesystem::path&)>& writable) {
  const std::filesystem::path beside = iniPathFor(programFile);
  std::error_code ec;
  const bool exists = std::filesystem::exists(beside, ec);
  // The file beside the program wins when its folder is writable and the file, if present, is
  // writable too. Otherwise the user folder is used, and when there is no user folder the beside
  // path is returned anyway.
  if (writable(beside.parent_path()) && (!exists || writable(beside))) return beside;
  const std::filesystem::path folder = userSettingsFolder(environment);
  return folder.empty() ? beside : folder / kUserSettingsFile;
}

void seedUserSettings(const std::filesystem::path& besideFile,
                      const std::filesystem::path& userFile) {
  std::error_code ec;
  // symlink_status makes a dangling link at the user file count as existing too, so the seed copy
  // never writes over anything at that name.
  if (std::filesystem::exists(std::filesystem::symlink_status(userFile, ec))) return;
  // Only an existing regular file beside the program is copied; an unreadable or oversized one
  // leaves the user file absent.
  if (!std::filesystem::is_regular_file(besideFile, ec)) return;
  const std::optional<std::string> text = readSmallFile(besideFile, IniFile::MaxFileSize);
  if (!text) return;
  writeSettingsFile(userFile, *text);
}

bool settingsBesideProgram(const std::filesystem::path& iniFile,
                           const std::filesystem::path& programFolder) {
  // Paths are compared as written, not resolved, so the same folder spelt two ways counts as
  // different.
  return iniFile.parent_path() == programFolder;
}

std::filesystem::path defaultTapeFolder(const std::filesystem::path& iniFile,
                                        const std::filesystem::path& programFolder,
                                        const std::filesystem::path& documentsFolder) {
  // Settings beside the program keep the tape there too, and an empty documents folder also falls
  // back to the program folder.
  if (settingsBesideProgram(iniFile, programFolder) || documentsFolder.empty())
    return programFolder;
  return documentsFolder;
}

const std::filesystem::path& IniPath() {
  // Computed once, on the first call; later calls return the same path even if the environment or
  // the files change.
  static const std::filesystem::path path = [] {
    const std::filesystem::path program = programPath();
    std::filesystem::path chosen = chooseIniPath(program, SettingsEnvironment::current());
    if (!settingsBesideProgram(chosen, program.parent_path())) {
      // The folder is made private to the user, as configuration folders are.
      // A failure shows later, when the settings cannot be written.
      try {
        // The folder is made before seeding so that the copy has somewhere to go; seeding copies
        // the beside-program file only when no user file exists yet.
        makeOwnFolder(chosen.parent_path());
        seedUserSettings(iniPathFor(program), chosen);
      } catch (const NumarillError&) {
      }
    }
    return chosen;
  }();
  return path;
}
