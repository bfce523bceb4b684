// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertline.h"

namespace {

// Codes 1 to 32 are tabs, other control bytes and the space; NUL and, through the unsigned cast,
// every byte of 128 and up (UTF-8 sequences) belong to a field.
bool isSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string_view> splitDataLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      // A CR directly followed by LF is one break: "a\r\nb" gives "a" and "b", but "a\n\rb" gives
      // "a", "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // Text after the last break is the last line; a final break adds no empty line, though "a\n\n"
  // still gives "a" and "".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string prepareRecordLine(std::string_view line) {
  std::string prepared(line);
  for (char& c : prepared) {
    // Only ASCII letters fold, so the bytes of a multi-byte UTF-8 character stay as they are.
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    else if (c == ' ')
      c = '_';
  }
  return prepared;
}

std::vector<std::string> splitRecordFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (true) {
    while (i < n && isSeparator(line[i])) ++i;
    if (i >= n) break;
    std::string field;
    if (line[i] == '"') {
      ++i;
      while (i < n) {
        // A doubled quote adds one quote and stays in the field: "a""b" gives a"b.
        if (line[i] == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;  // the closing quote
          break;
        }
        field += line[i++];
      }
    } else {
      while (i < n && !isSeparator(line[i])) field += line[i++];
    }
    // Spaces were turned into underscores before the split, so this restores them; an underscore
    // the file held reads as a space too.
    for (char& c : field)
      if (c == '_') c = ' ';
    fields.push_back(std::move(field));
  }
  return fields;
}
