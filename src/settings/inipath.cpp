#include "inipath.h"

#include "base/programpath.h"

std::filesystem::path iniPathFor(const std::filesystem::path& programFile) {
  std::filesystem::path ini = programFile;
  ini.replace_extension(".INI");
  return ini;
}

const std::filesystem::path& IniPath() {
  static const std::filesystem::path path = iniPathFor(programPath());
  return path;
}
