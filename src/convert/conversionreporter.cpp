// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversionreporter.h"

#include <ostream>
#include <utility>

// Each CR LF pair, and each lone CR, becomes one line feed, so "a\r\nb\rc" prints as three lines;
// a lone LF passes unchanged.
void StreamConversionReporter::report(const std::string& text, MessageIcon icon) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      plain += '\n';
    } else {
      plain += text[i];
    }
  }
  (void)icon;  // every message's text already says what kind it is
  m_out << plain << '\n';
  m_out.flush();
}

void BoundedConversionReporter::report(const std::string& text, MessageIcon icon) {
  // Only the first MaxMessages (10) reach the target; the eleventh and later are only counted, for
  // finish().
  if (m_reported < MaxMessages) {
    ++m_reported;
    m_target.report(text, icon);
  } else {
    ++m_leftOut;
  }
}

void BoundedConversionReporter::finish() {
  if (m_leftOut == 0) return;
  // Resets the count, so a second finish() reports nothing more.
  const long count = std::exchange(m_leftOut, 0);
  m_target.report(
      "The conversion file holds " + std::to_string(count) + " more damaged " +
          (count == 1 ? "line or category" : "lines or categories") +
          "; their messages were left out. The conversions they define will be omitted. You "
          "can restore the undamaged conversion file by reinstalling Numarill.",
      MessageIcon::Information);
}
