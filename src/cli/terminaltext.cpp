// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminaltext.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence that starts at `i`, and its code point;
// 0 when the byte there starts none.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t& code) {
  // Decodes one UTF-8 sequence strictly: the lead bytes C0, C1 and F5 to FF are refused at once,
  // and a wrong continuation byte gives 0.
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end is refused: "\xE2\x82" at 0 needs 3 bytes but has 2, so 0.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not valid.
  if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// The C0 controls, DEL and the C1 range 0x80 to 0x9F.
bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Code points that displayColumns counts as taking no column.
bool isZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xFE20 && c <= 0xFE2F) || c == 0xFEFF;
}

// Code points that displayColumns counts as two columns.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
         (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

namespace {

// Printable valid sequences are copied whole. Each byte of a control character or of invalid input
// becomes \xhh in lower case, and a zero byte becomes \0: "a\rb" gives "a\x0db". Tab always
// passes; line feed only with keepLineFeeds.
std::string escaped(std::string_view text, bool keepLineFeeds) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    const std::size_t length = sequenceAt(text, i, code);
    if (length > 0 && (!isControl(code) || (code == '\n' && keepLineFeeds) || code == '\t')) {
      shown.append(text.substr(i, length));
      i += length;
      continue;
    }
    // A control character or a byte of no valid sequence: each byte escaped.
    const std::size_t bytes = length > 0 ? length : 1;
    for (std::size_t k = i; k < i + bytes; ++k) {
      const auto byte = static_cast<std::uint8_t>(text[k]);
      if (byte == 0) {
        shown += "\\0";
      } else {
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0x0F];
      }
    }
    i += bytes;
  }
  return shown;
}

}  // namespace

std::string terminalText(std::string_view text) { return escaped(text, true); }

std::string terminalLine(std::string_view text) { return escaped(text, false); }

// Splits at CR LF, shows each part as one line and indents every later nonempty line by two
// spaces: "a\r\nb" gives "a\n  b". A lone LF inside a part is escaped.
std::string terminalMessage(std::string_view text) {
  std::string shown;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    // Once no CR LF is left, end is npos and end - start takes the rest of the text.
    const std::string line = terminalLine(text.substr(start, end - start));
    if (start > 0 && !line.empty()) shown += "  ";
    shown += line;
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 2;
  }
  return shown;
}

// Keeps the first `characters` code points, counting each invalid byte as one, and adds "..." only
// when something was cut: "abcdef" with 3 gives "abc...", "abc" stays "abc".
std::string shortened(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < characters; ++count) {
    char32_t code = 0;
    const std::size_t length = sequenceAt(text, i, code);
    i += length > 0 ? length : 1;
  }
  if (i >= text.size()) return std::string(text);
  return std::string(text.substr(0, i)) + "...";
}

// ASCII bytes and invalid bytes count one column, wide code points two and zero-width ones none,
// so "a" followed by U+4E00 gives 3.
std::size_t displayColumns(std::string_view text) {
  // ASCII, all that a number in the usual conventions holds, is one column a
  // byte: a text of nothing else needs no decoding.
  std::size_t i = 0;
  while (i < text.size() && static_cast<std::uint8_t>(text[i]) < 0x80) ++i;
  std::size_t columns = i;
  while (i < text.size()) {
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      ++columns;
      ++i;
      continue;
    }
    char32_t code = 0;
    const std::size_t length = sequenceAt(text, i, code);
    if (length == 0) {
      ++columns;
      ++i;
      continue;
    }
    if (!isZeroWidth(code)) columns += isWide(code) ? 2 : 1;
    i += length;
  }
  return columns;
}
