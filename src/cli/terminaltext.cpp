#include "terminaltext.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence that starts at `i`, and its code point;
// 0 when the byte there starts none.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t& code) {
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
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not valid.
  if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string TerminalText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    const std::size_t length = sequenceAt(text, i, code);
    if (length > 0 && (!isControl(code) || code == '\n' || code == '\t')) {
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

std::string Shortened(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < characters; ++count) {
    char32_t code = 0;
    const std::size_t length = sequenceAt(text, i, code);
    i += length > 0 ? length : 1;
  }
  if (i >= text.size()) return std::string(text);
  return std::string(text.substr(0, i)) + "...";
}
