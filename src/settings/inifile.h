#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "inidocument.h"

// The settings file. Every read and every write goes to the file at once;
// nothing is kept between calls, so several objects on the same file never
// disagree.
//
// Reading: a missing file, section or key, or a file that cannot be read, gives
// the default. Integers are decimal or hexadecimal ("0x", "$"); a value that is
// not an integer gives the default; a boolean is true when its integer is not 0.
//
// Writing: creates the file, the section and the key as needed and replaces an
// existing value; nothing is ever deleted. Integers are written in decimal,
// booleans as 1 and 0. The file is replaced as a whole (new file, then rename),
// so a failure or crash in the middle never leaves it truncated. A failed write
// raises NumarillError "Unable to write to " and the file's path.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path) : m_path(std::move(path)) {}

  const std::filesystem::path& path() const { return m_path; }

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
  // Whether the section holds at least one key.
  bool sectionExists(std::string_view section) const;

  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, int value);
  void writeBool(std::string_view section, std::string_view key, bool value);

 private:
  IniDocument readForLookup() const;

  std::filesystem::path m_path;
};
