// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapesearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/machine.h"
#include "engine/textvalue.h"
#include "tape/tapelist.h"

namespace {

// This value lies above anything a four-byte sequence can yield (at most 0x1FFFFF), so it never
// collides with a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at `at` and moves past it; kInvalid (past one
// byte) where none starts.
char32_t decodeAt(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t first = byte(at);
  // The lead byte's high bits give the length: 110xxxxx two bytes, 1110xxxx three, 11110xxx four;
  // a continuation byte or 0xF8 and above gives 0.
  const int length = first < 0x80           ? 1
                     : (first >> 5) == 0x06 ? 2
                     : (first >> 4) == 0x0E ? 3
                     : (first >> 3) == 0x1E ? 4
                                            : 0;
  // A bad lead byte, or a sequence cut short by the end of the text, moves one byte on, so a
  // caller's loop never stays in place.
  if (length == 0 || at + std::size_t(length) > text.size()) {
    ++at;
    return kInvalid;
  }
  // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t code = length == 1 ? first : char32_t(first & (0x7F >> length));
  for (int i = 1; i < length; ++i) {
    if ((byte(at + std::size_t(i)) & 0xC0) != 0x80) {
      ++at;
      return kInvalid;
    }
    code = (code << 6) | (byte(at + std::size_t(i)) & 0x3F);
  }
  at += std::size_t(length);
  return code;
}

void encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// Maps capitals to small letters by fixed offsets. In the Latin Extended-A runs, capitals and
// small letters alternate, so 0x100 becomes 0x101 and 0x139 becomes 0x13A. The final sigma folds
// to the ordinary small sigma so that both compare equal. Anything else comes back unchanged.
char32_t lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À..Þ without ×
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
  if (c == 0x178) return 0xFF;  // Ÿ
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
  if (c == 0x3C2) return 0x3C3;                               // the final sigma
  if (c >= 0x400 && c <= 0x40F) return c + 80;                // Ѐ..Џ
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // А..Я
  return c;
}

// Takes every occurrence of `part` out of `text`.
void removeAll(std::string& text, std::string_view part) {
  // An empty part would be found at every position, and erasing it removes nothing, so the loop
  // would never end.
  if (part.empty()) return;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

}  // namespace

std::string foldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t code = decodeAt(text, at);
    // An invalid byte is copied as it is, and decodeAt has already moved one byte on, so malformed
    // input keeps its bytes.
    if (code == kInvalid)
      out += text[start];
    else
      encode(lower(code), out);
  }
  return out;
}

std::optional<Extended> numberOfShownText(std::string_view text, const RegionalSettings& regional) {
  std::string plain(text);
  // With currency "$" and thousands separator ",", the text "$1,250.00" becomes "1250.00" before
  // the decimal separator is read.
  removeAll(plain, regional.currencySymbol);
  removeAll(plain, regional.thousandsSeparator);
  for (std::string_view blank : {" ", "\u00A0", "\u202F", "\t"}) removeAll(plain, blank);
  bool negative = false;
  // "(12.50)" and "12.50-" both read as -12.50. The size check keeps a lone "-" from being
  // stripped.
  if (plain.size() >= 2 && plain.front() == '(' && plain.back() == ')') {
    negative = true;
    plain = plain.substr(1, plain.size() - 2);
  } else if (plain.size() >= 2 && plain.back() == '-') {
    negative = true;
    plain.pop_back();
  }
  if (plain.empty() || plain.front() == '+') return std::nullopt;
  const std::optional<Extended> value = TextToValue(plain, regional.decimalSeparator);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

TapeSearch::TapeSearch(std::string_view text, const RegionalSettings& regional) {
  // Blanks around the text are no part of it.
  const auto first = text.find_first_not_of(" \t");
  // An all-blank text leaves m_folded empty, so the search is empty() and matches no line.
  if (first == std::string_view::npos) return;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  m_folded = foldCase(text);
  m_number = numberOfShownText(text, regional);
}

bool TapeSearch::matches(const TapeLine& line, std::string_view note,
                         const EngineContext& context) const {
  if (m_folded.empty()) return false;
  if (m_number) {
    // Formatting every line would be most of a search's cost; a line whose
    // number is far from the one looked for cannot show it (no format rounds
    // by more than half a unit or drops the seventh significant digit).
    const Extended distance = std::fabs(line.LineValue - *m_number);
    // When looking for 1250, the window is max(0.5, 0.00125) = 0.5, so only lines from 1249.5 to
    // 1250.5 get formatted; for 10,000,000 the window widens to 10.
    if (distance <= std::max(Extended(0.5), std::fabs(*m_number) * Extended(1e-6))) {
      const std::optional<Extended> shown =
          numberOfShownText(FormatValue(line.LineValue, context), context.regional);
      // The shown text is read back with the same rules as the search text, so a tape line showing
      // "1,250.00" equals a typed "1250".
      if (shown && *shown == *m_number) return true;
    }
  }
  // The operator must match as a whole, while the note matches anywhere as a substring.
  if (foldCase(OpText(line.LineOp)) == m_folded) return true;
  return !note.empty() && foldCase(note).find(m_folded) != std::string::npos;
}

std::optional<FoundLine> findTapeLine(const TapeList& tape, const EngineContext& context,
                                      const TapeSearch& search, int from, FindDirection direction) {
  const int count = tape.count();
  if (count == 0 || search.empty()) return std::nullopt;
  const int step = direction == FindDirection::Next ? 1 : -1;
  const bool fromLine = from >= 0 && from < count;
  if (!fromLine) from = direction == FindDirection::Next ? -1 : count;
  int line = from;
  bool wrapped = false;
  for (int seen = 0; seen < count; ++seen) {
    line += step;
    if (line >= count || line < 0) {
      // A search that starts before the first line (or after the last) has
      // not gone round yet.
      wrapped = fromLine;
      line = line < 0 ? count - 1 : 0;
    }
    if (search.matches(tape.line(line), tape.note(line), context)) return FoundLine{line, wrapped};
  }
  return std::nullopt;
}
