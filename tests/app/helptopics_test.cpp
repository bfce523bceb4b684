// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/helptopics.h"

#include <gtest/gtest.h>

// Which help topic each window asks for, and where the topics are.
namespace {

TEST(HelpTopics, TheActiveWindowChoosesTheTopic) {
  struct Row {
    const char* form;
    std::optional<int> topic;
  };
  // Only the exact names TapeForm, ConvForm and OptForm pick a topic; the match is case-sensitive,
  // so tapeform gets none, like the other forms and the empty name.
  const Row rows[] = {
      {"TapeForm", 3},   {"ConvForm", 8},  {"OptForm", 10}, {"MainForm", {}},
      {"AboutForm", {}}, {"HelpForm", {}}, {"", {}},        {"tapeform", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    EXPECT_EQ(helpContextForForm(row.form), row.topic);
  }
}

TEST(HelpTopics, EachTopicHasItsPageAndAnchor) {
  EXPECT_EQ(helpTopicLocation(3), (HelpLocation{"tape.html", "topic3"}));
  EXPECT_EQ(helpTopicLocation(8), (HelpLocation{"conversions.html", "topic8"}));
  EXPECT_EQ(helpTopicLocation(10), (HelpLocation{"clipboard.html", "topic10"}));
  EXPECT_EQ(helpTopicLocation(std::nullopt), (HelpLocation{"index.html", ""}));
  // A topic without a page of its own, such as 4, falls back to the contents page with no anchor,
  // just as no topic does.
  EXPECT_EQ(helpTopicLocation(4), (HelpLocation{"index.html", ""}));
}

TEST(HelpTopics, TheDocumentLivesBesideTheProgram) {
  // The contents file is help/index.html under the given program directory, and the message quotes
  // that path.
  EXPECT_EQ(helpContentsFile("/usr/lib/numarill"), "/usr/lib/numarill/help/index.html");
  EXPECT_EQ(missingHelpMessage("/usr/lib/numarill/help/index.html"),
            "The help file \"/usr/lib/numarill/help/index.html\" cannot be found. Reinstall "
            "Numarill to restore the help document.");
}

}  // namespace
