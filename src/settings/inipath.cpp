#include "inipath.h"

#include <system_error>

std::filesystem::path programPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::filesystem::path programFolder() { return programPath().parent_path(); }

std::filesystem::path iniPathFor(const std::filesystem::path& programFile) {
  std::filesystem::path ini = programFile;
  ini.replace_extension(".INI");
  return ini;
}

const std::filesystem::path& IniPath() {
  static const std::filesystem::path path = iniPathFor(programPath());
  return path;
}
