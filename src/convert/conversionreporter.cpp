#include "conversionreporter.h"

#include <ostream>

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
