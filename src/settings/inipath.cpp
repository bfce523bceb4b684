#include "inipath.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "base/programpath.h"

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path iniPathFor(const std::filesystem::path& programFile) {
  std::filesystem::path ini = programFile;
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

std::filesystem::path userSettingsFolder(const SettingsEnvironment& environment) {
  const std::filesystem::path configHome(environment.xdgConfigHome);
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
  if (std::filesystem::exists(beside, ec) || writable(beside.parent_path())) return beside;
  const std::filesystem::path folder = userSettingsFolder(environment);
  return folder.empty() ? beside : folder / kUserSettingsFile;
}

bool settingsBesideProgram(const std::filesystem::path& iniFile,
                           const std::filesystem::path& programFolder) {
  return iniFile.parent_path() == programFolder;
}

std::filesystem::path defaultTapeFolder(const std::filesystem::path& iniFile,
                                        const std::filesystem::path& programFolder,
                                        const std::filesystem::path& documentsFolder) {
  if (settingsBesideProgram(iniFile, programFolder) || documentsFolder.empty())
    return programFolder;
  return documentsFolder;
}

const std::filesystem::path& IniPath() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path program = programPath();
    std::filesystem::path chosen = chooseIniPath(program, SettingsEnvironment::current());
    if (!settingsBesideProgram(chosen, program.parent_path())) {
      // The folder is made private to the user, as configuration folders are.
      // A failure shows later, when the settings cannot be written.
      std::error_code ec;
      if (std::filesystem::create_directories(chosen.parent_path(), ec))
        std::filesystem::permissions(chosen.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return chosen;
  }();
  return path;
}
