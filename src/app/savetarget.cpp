// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/savetarget.h"

#include <filesystem>

namespace {

constexpr std::string_view kPdfExtension = ".pdf";
constexpr std::string_view kCsvFilter = "CSV file (*.csv)";

// The extension a tape dialog's filter stands for, with its dot.
std::string_view extensionOfFilter(TapeDialog dialog, int filterIndex) {
  // Open always means a tape file. Save follows the selected filter, and each export has a single
  // fixed extension.
  switch (dialog) {
    case TapeDialog::Open:
      return extensionOf(SaveFormat::TapeFile);
    case TapeDialog::Save:
      return extensionOf(saveFormatOfFilter(filterIndex));
    case TapeDialog::ExportPdf:
      return kPdfExtension;
    case TapeDialog::ExportCsv:
      return extensionOf(SaveFormat::Csv);
  }
  // Reached only for a value outside the enumerators; it falls back to the tape extension.
  return extensionOf(SaveFormat::TapeFile);
}

}  // namespace

std::string_view extensionOf(SaveFormat format) {
  switch (format) {
    case SaveFormat::TapeFile:
      return ".tape";
    case SaveFormat::Text:
      return ".txt";
    case SaveFormat::Csv:
      return ".csv";
  }
  return ".tape";
}

SaveFormat exportFormatOf(std::string_view fileName) {
  // A name shorter than four characters cannot end in ".csv", so it is text.
  if (fileName.size() < 4) return SaveFormat::Text;
  std::string tail(fileName.substr(fileName.size() - 4));
  // Only ASCII letters are lowered, so "DATA.CSV" gives ".csv" and is Csv.
  for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".csv" ? SaveFormat::Csv : SaveFormat::Text;
}

SaveFormat saveFormatOfFilter(int filterIndex) {
  // Filter numbers equal the enum values: 2 is Text and 3 is Csv. Any other number, such as 0 or
  // 4, is a tape file.
  if (filterIndex == int(SaveFormat::Text)) return SaveFormat::Text;
  if (filterIndex == int(SaveFormat::Csv)) return SaveFormat::Csv;
  return SaveFormat::TapeFile;
}

std::string withExtension(const std::string& chosen, std::string_view extension) {
  std::filesystem::path path(chosen);
  // Only the last extension is replaced: "a.b.txt" with ".tape" gives "a.b.tape", and a name
  // without one simply gains it.
  path.replace_extension(std::filesystem::path(extension));
  return path.string();
}

std::vector<std::string> fileDialogFilters(TapeDialog dialog) {
  const std::string tapeFiles = "Numarill tape file (*.tape)";
  switch (dialog) {
    case TapeDialog::Open:
      return {tapeFiles};
    case TapeDialog::Save:
      // This order follows SaveFormat's numbering (1 tape, 2 text, 3 CSV), which is what lets
      // saveFormatOfFilter read the dialog's answer.
      return {tapeFiles, "Text file (*.txt)", std::string(kCsvFilter)};
    case TapeDialog::ExportPdf:
      return {"PDF file (*.pdf)"};
    case TapeDialog::ExportCsv:
      return {std::string(kCsvFilter)};
  }
  return {tapeFiles};
}

std::string dialogTarget(TapeDialog dialog, const std::string& chosen, int filterIndex) {
  // An opened file must exist under its own name, so no extension is forced.
  if (dialog == TapeDialog::Open) return chosen;
  return withExtension(chosen, extensionOfFilter(dialog, filterIndex));
}

FileDialogStart fileDialogStartOf(TapeDialog dialog, const std::string& folder,
                                  const std::string& fileName, int filterIndex) {
  // The extension loses its dot through substr(1), so ".tape" becomes the default suffix "tape".
  return {folder, std::filesystem::path(fileName).filename().string(), filterIndex,
          fileDialogFilters(dialog), std::string(extensionOfFilter(dialog, filterIndex).substr(1))};
}
