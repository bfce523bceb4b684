#include "app/helptopics.h"

#include "engine/atomicfile.h"

std::optional<int> HelpContextForForm(std::string_view formName) {
  if (formName == "TapeForm") return HelpTopic::TapeWindow;
  if (formName == "ConvForm") return HelpTopic::ConvertOptions;
  if (formName == "OptForm") return HelpTopic::PasteOptions;
  return std::nullopt;
}

HelpLocation HelpTopicLocation(std::optional<int> topic) {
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

std::filesystem::path HelpFolder(const std::filesystem::path& programFolder) {
  return programFolder / "help";
}

std::filesystem::path HelpContentsFile(const std::filesystem::path& programFolder) {
  return HelpFolder(programFolder) / HelpTopicLocation(std::nullopt).page;
}

std::string MissingHelpMessage(const std::filesystem::path& page) {
  return "The help file \"" + ShownPath(page) +
         "\" cannot be found. Reinstall Numarill to restore the help document.";
}
