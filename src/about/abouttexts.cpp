// SPDX-License-Identifier: GPL-3.0-or-later
#include "abouttexts.h"

#include <ostream>

namespace {

// An entry that is present but empty also gets the fallback, because only whether the text is
// empty is tested.
std::string orFallback(std::string value, std::string_view fallback) {
  return value.empty() ? std::string(fallback) : value;
}

}  // namespace

AboutTexts aboutTexts(const TVerInfoObj& info, std::string_view title) {
  AboutTexts t;
  // Without readable fixed information its bytes are all zero, so the prerelease bit is clear and
  // the box is not marked beta.
  t.beta = (info.fixedFileInfo().fileFlags & FixedFileInfo::kPrerelease) != 0;
  const std::string version = info.ValueOf("FileVersion");
  if (!version.empty())
    t.versionLine = std::string(title) + (t.beta ? " - beta version " : " - version ") + version;
  else
    t.versionLine = std::string(title) + (t.beta ? " beta" : "");
  t.copyright = orFallback(info.ValueOf("LegalCopyright"), AboutTexts::kFallbackCopyright);
  t.author = orFallback(info.ValueOf("Comments"), AboutTexts::kFallbackAuthor);
  t.pubDate = orFallback(info.ValueOf("PubDate"), AboutTexts::kFallbackPubDate);
  t.caption = "About " + std::string(title);
  return t;
}

AboutTexts aboutTextsForFile(const std::filesystem::path& file, std::string_view title) {
  return aboutTexts(TVerInfoObj(file), title);
}

std::vector<std::string> aboutLines(const AboutTexts& t) {
  // The fourth line is always the built-in constant, whatever the file holds.
  return {t.caption, t.versionLine, t.copyright, std::string(AboutTexts::kFirstAppeared),
          t.pubDate, t.author};
}

void writeAboutLines(std::ostream& out, const AboutTexts& texts) {
  for (const std::string& line : aboutLines(texts)) out << line << '\n';
}
