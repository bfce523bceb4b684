#include "inifile.h"

#include <optional>

#include "engine/atomicfile.h"
#include "engine/numarillerror.h"
#include "smallfile.h"

namespace {

// A settings file holds a few hundred bytes; a far larger one is not ours, and
// reading it on every call must stay cheap.
constexpr std::size_t kMaxSettingsFileSize = 4 * 1024 * 1024;

}  // namespace

IniDocument IniFile::readForLookup() const {
  const std::optional<std::string> text = readSmallFile(m_path, kMaxSettingsFileSize);
  return text ? IniDocument(*text) : IniDocument();
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  return readForLookup().value(section, key).value_or(std::string(defaultValue));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> text = readForLookup().value(section, key);
  if (!text) return defaultValue;
  return parseIniInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const {
  return readForLookup().hasSection(section);
}

void IniFile::writeString(std::string_view section, std::string_view key,
                          std::string_view value) {
  // An existing file that cannot be read is left alone rather than replaced by
  // one that would lose its other settings.
  const std::optional<std::string> text = readSmallFile(m_path, kMaxSettingsFileSize);
  bool written = false;
  if (text) {
    IniDocument document(*text);
    document.setValue(section, key, value);
    try {
      WriteFileAtomically(m_path, document.text());
      written = true;
    } catch (const NumarillError&) {
      // reported below in the settings file's own words
    }
  }
  if (!written) throw NumarillError("Unable to write to " + m_path.string());
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}
