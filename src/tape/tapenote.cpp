// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapenote.h"

#include <cstdint>

namespace {

// Decodes the UTF-8 sequence at `at`; 0xFFFFFFFF for an invalid one (overlong,
// a surrogate, beyond U+10FFFF, or cut short).
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

std::uint32_t decodeAt(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return kInvalid;
  }
  if (text.size() - at < length) return kInvalid;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return kInvalid;
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kInvalid;
  at += length;
  return code;
}

bool breaksTheLine(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// The embedding, override and isolate controls (U+202A to U+202E, U+2066 to
// U+2069): they reorder the text after them, so that a line would read in the
// window, the export and a terminal as something it is not.
bool reordersText(std::uint32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string trimmedNote(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string noteProblem(std::string_view text) {
  std::size_t characters = 0;
  bool control = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::uint32_t code = decodeAt(text, at);
    if (code == kInvalid) return TapeNote::NotUtf8;
    control = control || breaksTheLine(code) || reordersText(code);
    ++characters;
  }
  if (control) return TapeNote::ControlCharacter;
  if (characters > TapeNote::MaxCharacters) return TapeNote::TooLong;
  return {};
}

bool isKeptNote(std::string_view text) {
  return !text.empty() && text.front() != ' ' && text.back() != ' ' && noteProblem(text).empty();
}
