// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "inidocument.h"

// The settings file. Every read and every write goes to the file at once;
// nothing is kept between calls, so several objects on the same file never
// disagree. A save of many keys is collected in a Batch instead and written
// with one write of the file.
//
// Reading: a missing file, section or key, or a file that cannot be read, gives
// the default. Integers are decimal or hexadecimal ("0x", "$"); a value that is
// not an integer gives the default; a boolean is true when its integer is not 0.
//
// Writing: creates the file, the section and the key as needed and replaces an
// existing value; nothing is ever deleted. Integers are written in decimal,
// booleans as 1 and 0. The file is replaced as a whole (new file, then rename),
// so a failure or crash in the middle never leaves it truncated. A failed write
// raises NumarillError "Unable to write to ", the file's path and the cause
// (permission denied, no space left, ...).
class IniFile {
 public:
  // A settings file holds a few hundred bytes; a far larger one is not ours,
  // and reading it on every call must stay cheap.
  static constexpr std::size_t MaxFileSize = 4 * 1024 * 1024;

  // How the file's new contents are stored: writeSettingsFile, or in tests a
  // writer that counts or fails.
  using Writer = std::function<void(const std::filesystem::path&, std::string_view)>;

  explicit IniFile(std::filesystem::path path);
  IniFile(std::filesystem::path path, Writer writer);

  const std::filesystem::path& path() const { return m_path; }

  // Collects the writes made through the file while it lives: the file is read
  // once when the batch starts, reads and writes meanwhile use that copy, and
  // commit() writes the changed copy in one write. A batch that ends without
  // commit() (an exception on the way) writes nothing. A batch started while
  // another one runs joins it: the outer batch writes everything.
  class Batch {
   public:
    explicit Batch(IniFile& ini);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Writes the collected changes, if any, and ends the batch; raises
    // "Unable to write to " and the path when the write fails (the file is then
    // as it was). A joined batch leaves this to the outer one.
    void commit();

   private:
    IniFile& m_ini;
    bool m_joined;
  };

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
  // The file's text; nothing when it exists but cannot be read.
  std::optional<std::string> readText() const;
  void store(const IniDocument& document) const;
  [[noreturn]] void unableToWrite(const std::string& reason) const;

  struct Pending {
    std::optional<IniDocument> document;  // nothing when the file could not be read
    bool changed = false;
  };

  std::filesystem::path m_path;
  Writer m_writer;
  std::optional<Pending> m_batch;
};

// Stores a settings file's contents with writeFileAtomically, after checking
// that its folder belongs to the user and no one else may write to it.
// Raises NumarillError.
void writeSettingsFile(const std::filesystem::path& file, std::string_view bytes);
