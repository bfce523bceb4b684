// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/helptopics.h"

// The help document as shipped: the pages the program opens, their topic
// anchors, and every link between the pages.
namespace {

namespace fs = std::filesystem;

// Every page path below is joined to this directory, whose value comes from a build macro, so the
// tests read whichever help directory the build names.
const fs::path kHelp = NUMARILL_HELP_DIR;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks for the exact attribute text id="anchor" with double quotes, so any other spelling of the
// id is not found.
bool hasAnchor(const std::string& page, const std::string& anchor) {
  return page.find("id=\"" + anchor + "\"") != std::string::npos;
}

TEST(HelpDocument, EveryTopicOpensAPageWithItsAnchor) {
  // The no-topic case plus the three topics that have pages of their own; the no-topic location
  // has an empty anchor, so only its page's existence is checked.
  for (std::optional<int> topic : {std::optional<int>(), std::optional<int>(3),
                                   std::optional<int>(8), std::optional<int>(10)}) {
    const HelpLocation location = helpTopicLocation(topic);
    SCOPED_TRACE(location.page + "#" + location.anchor);
    ASSERT_TRUE(fs::is_regular_file(kHelp / location.page));
    if (!location.anchor.empty()) {
      EXPECT_TRUE(hasAnchor(read(kHelp / location.page), location.anchor));
    }
  }
}

TEST(HelpDocument, EveryLinkLeadsToAPageAndAnchorOfTheDocument) {
  // Group 1 is the page, up to a quote or '#', and group 3 the anchor after '#':
  // href="tape.html#topic3" gives tape.html and topic3, while href="#topic8" gives an empty page,
  // which refers to the file being scanned.
  const std::regex link("href=\"([^\"#]*)(#([^\"]*))?\"");
  int pages = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    const std::string text = read(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_NE(text.find("<title>"), std::string::npos);
    if (entry.path().filename() != "index.html") {
      EXPECT_NE(text.find("href=\"index.html\""), std::string::npos)
          << "no way back to the contents";
    }
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
      const std::string target = (*it)[1];
      const std::string anchor = (*it)[3];
      const fs::path page = target.empty() ? entry.path() : kHelp / target;
      SCOPED_TRACE(it->str());
      ASSERT_TRUE(fs::is_regular_file(page));
      if (!anchor.empty()) {
        EXPECT_TRUE(hasAnchor(read(page), anchor));
      }
    }
  }
  // If too few pages are found, as with a wrong directory where the loop checks nothing, the test
  // still fails.
  EXPECT_GE(pages, 9);
}

TEST(HelpDocument, TheContentsListEveryPage) {
  const std::string contents = read(kHelp / "index.html");
  for (const fs::directory_entry& entry : fs::directory_iterator(kHelp)) {
    const std::string name = entry.path().filename().string();
    // The search needs the closing quote right after the name, so a link that carries an anchor
    // does not count as listing the page.
    if (entry.path().extension() != ".html" || name == "index.html") continue;
    EXPECT_NE(contents.find("href=\"" + name + "\""), std::string::npos) << name;
  }
}

}  // namespace
