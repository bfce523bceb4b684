#include "app/savetarget.h"

#include <filesystem>

std::string_view extensionOf(SaveFormat format) {
  switch (format) {
    case SaveFormat::TapeFile:
      return ".tape";
    case SaveFormat::Text:
      return ".txt";
  }
  return ".tape";
}

SaveFormat saveFormatOfFilter(int filterIndex) {
  return filterIndex == int(SaveFormat::Text) ? SaveFormat::Text : SaveFormat::TapeFile;
}

std::string withExtension(const std::string& chosen, std::string_view extension) {
  std::filesystem::path path(chosen);
  path.replace_extension(std::filesystem::path(extension));
  return path.string();
}
