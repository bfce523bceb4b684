// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixedfileinfo.h"
#include "tverlangobj.h"

// What reading version information came to.
enum class VerInfoStatus {
  Read = 0,           // read, with at least one string table
  NoStringTable = 1,  // read, but there is no string table
  ForeignRoot = 2,    // the data does not begin with the key "VS_VERSION_INFO"
  Unreadable = 3,     // the data could not be read: truncated, damaged or malicious
  Missing = 4,        // the file has no version information
};

// The version information of a file, read whole when the object is made.
//
// A program file carries it in an ELF section named ".vs_version_info" holding
// one VS_VERSIONINFO block in either layout. Every length and offset read from
// the block is checked against the block that holds it; data that does not fit
// makes the whole reading fail (Unreadable) with no string tables, no
// translations and all-zero fixed information, never a read outside the data.
class TVerInfoObj {
 public:
  static constexpr std::string_view kSectionName = ".vs_version_info";
  // The preferred string table: U.S. English, Windows Latin-1.
  static constexpr std::string_view kPreferredLanguage = "040904E4";

  // Reads the version information of a file; a file that cannot be read, is no
  // ELF file or has no such section gives Missing.
  explicit TVerInfoObj(const std::filesystem::path& fileName);
  // Reads version information from its bytes, as found in a file; no bytes
  // give Missing.
  static TVerInfoObj fromBlock(std::span<const std::uint8_t> block);

  // The entry's value from the preferred (first) string table, the name matched
  // without regard to case; empty without a table or such an entry.
  std::string ValueOf(std::string_view name) const;

  // The string tables, the preferred one first: "040904E4" before any other
  // U.S. English table ("0409....") before the rest; among equals the one met
  // first stays first.
  const std::vector<TVerLangObj>& stringTables() const { return m_tables; }
  // One "%.4x%.4x" text (language, code page) per pair in "VarFileInfo".
  const std::vector<std::string>& translations() const { return m_translations; }
  const std::array<std::uint8_t, FixedFileInfo::kSize>& fixedInfo() const { return m_fixed; }
  FixedFileInfo fixedFileInfo() const { return FixedFileInfo::fromBytes(m_fixed); }
  bool wideLayout() const { return m_wide; }
  VerInfoStatus status() const { return m_status; }

 private:
  TVerInfoObj() = default;
  void read(std::span<const std::uint8_t> block);
  void addTable(TVerLangObj table);

  std::vector<TVerLangObj> m_tables;
  std::vector<std::string> m_translations;
  std::array<std::uint8_t, FixedFileInfo::kSize> m_fixed{};
  bool m_wide = false;
  VerInfoStatus m_status = VerInfoStatus::Missing;
};
