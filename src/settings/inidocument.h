// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of an INI file as a list of lines, read and changed the way the
// settings file is used: a line "[name]" opens a section, a line "key=value"
// holds a value, anything else (comments, blank lines, stray text) is kept as it
// is. Section and key names match without regard to ASCII letter case; names
// and values are taken without the blanks around them. Of two sections or keys
// with the same name, the first one counts.
//
// Changing a value rewrites only that key's line or inserts one line (and, for
// a new section, its header); every other line keeps its bytes and its line
// ending, so the file stays readable and editable by other INI readers.
class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view text);

  // The value of a key, or nothing when the section or the key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // Whether the section exists and holds at least one key.
  bool hasSection(std::string_view section) const;
  // Replaces the key's value, adding the key and the section as needed. Line
  // breaks in names and values become spaces: a value can never start another
  // line. Names are written as given.
  void setValue(std::string_view section, std::string_view key, std::string_view value);

  // The whole document as file text.
  std::string text() const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\n", "\r\n", or empty for a last line without one
  };
  struct Range {
    std::size_t header;  // index of the section's header line
    std::size_t end;     // one past its last line
  };

  std::optional<Range> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;
  void insertLine(std::size_t index, std::string text);

  std::vector<Line> m_lines;
  std::string m_newline = "\n";  // the ending of new lines: the file's own
};

// Reads an integer setting: decimal, or hexadecimal after "0x" or "$", with an
// optional sign, in the range of a 32-bit signed integer (hexadecimal values up
// to 0xFFFFFFFF wrap around into the negative ones). Anything else is nothing.
std::optional<int> parseIniInteger(std::string_view text);
