// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The help document: HTML pages in the folder "help" beside the program, a
// contents page and the numbered topics that the program asks for.
namespace HelpTopic {
inline constexpr int TapeWindow = 3;
inline constexpr int ConvertOptions = 8;
inline constexpr int PasteOptions = 10;
}  // namespace HelpTopic

// The topic the Help command opens for the active window, named by its form
// name: the tape window ("TapeForm") topic 3, the convert options dialog
// ("ConvForm") topic 8, the paste options dialog ("OptForm") topic 10. Any other
// window (the main window, the About box, the help window itself) opens the
// contents: nothing.
std::optional<int> helpContextForForm(std::string_view formName);

// Where a topic stands in the help document: a page of the help folder and an
// anchor in it (empty: the top of the page). Nothing, or a number that is no
// topic, gives the contents page.
struct HelpLocation {
  std::string page;
  std::string anchor;
  bool operator==(const HelpLocation&) const = default;
};
HelpLocation helpTopicLocation(std::optional<int> topic);

// The help folder beside the program, and its contents page.
std::filesystem::path helpFolder(const std::filesystem::path& programFolder);
std::filesystem::path helpContentsFile(const std::filesystem::path& programFolder);

// The message shown when a page of the help document cannot be found.
std::string missingHelpMessage(const std::filesystem::path& page);
