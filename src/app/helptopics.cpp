// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/helptopics.h"

#include "base/atomicfile.h"

// Matching is exact and case-sensitive: "tapeform" or an empty name gives nothing, and the
// contents page opens.
std::optional<int> helpContextForForm(std::string_view formName) {
  if (formName == "TapeForm") return HelpTopic::TapeWindow;
  if (formName == "ConvForm") return HelpTopic::ConvertOptions;
  if (formName == "OptForm") return HelpTopic::PasteOptions;
  return std::nullopt;
}

// An empty topic becomes 0 through value_or, and no case matches 0, so it joins every unknown
// number at index.html with an empty anchor; topic 8 gives page conversions.html, anchor topic8.
HelpLocation helpTopicLocation(std::optional<int> topic) {
  switch (topic.value_or(0)) {
    case HelpTopic::TapeWindow:
      return {"tape.html", "topic3"};
    case HelpTopic::ConvertOptions:
      return {"conversions.html", "topic8"};
    case HelpTopic::PasteOptions:
      return {"clipboard.html", "topic10"};
    default:
      return {"index.html", ""};
  }
}

std::filesystem::path helpFolder(const std::filesystem::path& programFolder) {
  return programFolder / "help";
}

// Asks helpTopicLocation for no topic, so the contents page's name is kept in that one switch.
std::filesystem::path helpContentsFile(const std::filesystem::path& programFolder) {
  return helpFolder(programFolder) / helpTopicLocation(std::nullopt).page;
}

std::string missingHelpMessage(const std::filesystem::path& page) {
  return "The help file \"" + shownPath(page) +
         "\" cannot be found. Reinstall Numarill to restore the help document.";
}
