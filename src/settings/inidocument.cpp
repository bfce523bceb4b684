// SPDX-License-Identifier: GPL-3.0-or-later
#include "inidocument.h"

#include <cstdint>

namespace {

// No newline is in this set because the constructor has already split lines on it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII only: all other bytes, UTF-8 sequences included, compare exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first ']' is ignored, so "[Main] ; note" names Main, and "[]" gives an empty
  // name.
  return trim(t.substr(1, close - 1));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// The key and value of a key line, or nothing for any other line.
std::optional<KeyValue> keyValue(std::string_view line) {
  const std::string_view t = trim(line);
  // Comment lines starting with ';' or '#', and header lines, are never keys, even when they hold
  // '='.
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
  const std::size_t equals = t.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // Only the first '=' splits, so "a=b=c" has key "a" and value "b=c".
  return KeyValue{trim(t.substr(0, equals)), trim(t.substr(equals + 1))};
}

std::string singleLine(std::string_view text) {
  std::string s(text);
  // Each break becomes a space rather than being dropped, so "a\r\nb" becomes "a  b" and reading
  // the file back never finds an extra line.
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      // The last line has no newline, and its empty ending is kept so text() adds none. Text that
      // ends in a newline adds no empty line after it.
      m_lines.push_back({std::string(text.substr(start)), {}});
      break;
    }
    // A '\r' right before the newline belongs to the ending, so text() writes the line back with
    // the same ending; a lone '\r' stays in the text and is trimmed when parsed.
    const bool crlf = lf > start && text[lf - 1] == '\r';
    const std::size_t end = crlf ? lf - 1 : lf;
    m_lines.push_back({std::string(text.substr(start, end - start)), crlf ? "\r\n" : "\n"});
    start = lf + 1;
  }
  // New lines take the first line's ending, so a CRLF file stays CRLF; a file whose only line has
  // no ending keeps "\n".
  if (!m_lines.empty() && !m_lines.front().ending.empty()) m_newline = m_lines.front().ending;
}

std::optional<IniDocument::Range> IniDocument::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const std::optional<std::string_view> name = sectionName(m_lines[i].text);
    if (!name || !sameName(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < m_lines.size() && !sectionName(m_lines[end].text)) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const std::optional<KeyValue> kv = keyValue(m_lines[i].text);
    if (kv && sameName(kv->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  const std::optional<Range> range = findSection(section);
  if (!range) return std::nullopt;
  const std::optional<std::size_t> line = findKey(*range, key);
  if (!line) return std::nullopt;
  // findKey only returns lines that keyValue accepts, so the optional here always holds a value.
  return std::string(keyValue(m_lines[*line].text)->value);
}

bool IniDocument::hasSection(std::string_view section) const {
  const std::optional<Range> range = findSection(section);
  if (!range) return false;
  // Blank and comment lines do not count, so a header with only comments under it reports false.
  for (std::size_t i = range->header + 1; i < range->end; ++i)
    if (keyValue(m_lines[i].text)) return true;
  return false;
}

void IniDocument::insertLine(std::size_t index, std::string text) {
  // The line before the new one may be the last line without an ending.
  if (index > 0 && m_lines[index - 1].ending.empty()) m_lines[index - 1].ending = m_newline;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(index),
                 Line{std::move(text), m_newline});
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionText = singleLine(section);
  const std::string keyText = singleLine(key);
  const std::string valueText = singleLine(value);
  const std::optional<Range> range = findSection(sectionText);
  if (!range) {
    // A blank line separates the new section from the text before it, unless the file is empty or
    // already ends in a blank line.
    if (!m_lines.empty() && !trim(m_lines.back().text).empty())
      insertLine(m_lines.size(), std::string());
    insertLine(m_lines.size(), "[" + sectionText + "]");
    insertLine(m_lines.size(), keyText + "=" + valueText);
    return;
  }
  if (const std::optional<std::size_t> line = findKey(*range, keyText)) {
    // The key keeps the spelling stored in the file, so writing "mode" over "Mode = 1" gives
    // "Mode=" and the new value; the blanks around '=' are dropped.
    const std::string_view stored = keyValue(m_lines[*line].text)->key;
    m_lines[*line].text = std::string(stored) + "=" + valueText;
    return;
  }
  // A new key goes after the section's last line that is not blank, so that
  // blank lines before the next section stay where they are.
  std::size_t at = range->end;
  while (at > range->header + 1 && trim(m_lines[at - 1].text).empty()) --at;
  // For a section holding only its header and blank lines, at stops at header + 1, right under the
  // header.
  insertLine(at, keyText + "=" + valueText);
}

std::string IniDocument::text() const {
  std::string out;
  for (const Line& line : m_lines) out.append(line.text).append(line.ending);
  return out;
}

std::optional<int> parseIniInteger(std::string_view text) {
  std::string_view t = trim(text);
  bool negative = false;
  // The sign is taken once, before any base prefix, so "-0x10" is -16 while "0x-10" is rejected at
  // the '-'.
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  } else if (!t.empty() && t.front() == '$') {
    base = 16;
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  // Decimal values must fit a signed 32-bit integer; hexadecimal ones may use all
  // 32 bits.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  std::uint64_t magnitude = 0;
  for (char c : t) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && lower(c) >= 'a' && lower(c) <= 'f')
      digit = lower(c) - 'a' + 10;
    else
      return std::nullopt;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Checked after every digit, so magnitude stays at most limit * 16 + 15, and any length of
    // text cannot overflow the 64-bit value.
    if (magnitude > limit) return std::nullopt;
  }
  // Negation and the cast work modulo 2^32: "0xFFFFFFFF" gives bits 0xFFFFFFFF, read as -1, and
  // "-2147483648" gives bits 0x80000000.
  const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
  return static_cast<int>(bits);
}
