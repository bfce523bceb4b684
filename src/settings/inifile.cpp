// SPDX-License-Identifier: GPL-3.0-or-later
#include "inifile.h"

#include <optional>

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "base/ownfolder.h"
#include "smallfile.h"

namespace {

// Why an existing settings file is not replaced: its other settings would be lost.
constexpr const char* kUnreadable = "The file exists but cannot be read";

}  // namespace

IniFile::IniFile(std::filesystem::path path) : IniFile(std::move(path), writeSettingsFile) {}

void writeSettingsFile(const std::filesystem::path& file, std::string_view bytes) {
  // Another user who may write into the folder could have the write land
  // elsewhere through a link, or change the settings under the program.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (const std::optional<std::string> reason = untrustedFolderReason(folder)) {
    const std::string message = untrustedFolderMessage(folder, *reason);
    throw NumarillError(message, message);
  }
  // A link at the file is replaced, never followed, for the same reason.
  writeFileAtomically(file, bytes, LinkAtPath::Replace);
}

IniFile::IniFile(std::filesystem::path path, Writer writer)
    : m_path(std::move(path)), m_writer(std::move(writer)) {}

std::optional<std::string> IniFile::readText() const { return readSmallFile(m_path, MaxFileSize); }

IniDocument IniFile::readForLookup() const {
  if (m_batch) return m_batch->document.value_or(IniDocument());
  const std::optional<std::string> text = readText();
  return text ? IniDocument(*text) : IniDocument();
}

void IniFile::store(const IniDocument& document) const {
  try {
    m_writer(m_path, document.text());
  } catch (const NumarillError& error) {
    // Reported in the settings file's own words, with the cause.
    unableToWrite(error.reason().empty() ? std::string(error.what()) : error.reason());
  }
}

void IniFile::unableToWrite(const std::string& reason) const {
  throw NumarillError("Unable to write to " + m_path.string() + ". " + reason);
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

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  if (m_batch) {
    if (m_batch->document) m_batch->document->setValue(section, key, value);
    m_batch->changed = true;
    return;
  }
  // An existing file that cannot be read is left alone rather than replaced by
  // one that would lose its other settings.
  const std::optional<std::string> text = readText();
  if (!text) unableToWrite(kUnreadable);
  IniDocument document(*text);
  document.setValue(section, key, value);
  store(document);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

IniFile::Batch::Batch(IniFile& ini) : m_ini(ini), m_joined(ini.m_batch.has_value()) {
  if (m_joined) return;
  const std::optional<std::string> text = ini.readText();
  ini.m_batch =
      Pending{text ? std::optional<IniDocument>(IniDocument(*text)) : std::nullopt, false};
}

IniFile::Batch::~Batch() {
  if (!m_joined) m_ini.m_batch.reset();
}

void IniFile::Batch::commit() {
  if (m_joined || !m_ini.m_batch) return;
  const Pending pending = std::move(*m_ini.m_batch);
  m_ini.m_batch.reset();
  if (!pending.changed) return;
  if (!pending.document) m_ini.unableToWrite(kUnreadable);
  m_ini.store(*pending.document);
}
