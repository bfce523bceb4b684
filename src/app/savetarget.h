#pragma once

#include <string>
#include <string_view>

// The formats Save tape writes, numbered as the save dialog's filters are
// (counted from 1).
enum class SaveFormat : int {
  TapeFile = 1,  // the event log, opened again by Open
  Text = 2,      // the tape's lines, one "number, tab, operator" each
};

// The extension of a format, with its dot: ".tape" or ".txt".
std::string_view extensionOf(SaveFormat format);

// The format of a file dialog's filter number; anything but 2 is a tape file.
SaveFormat saveFormatOfFilter(int filterIndex);

// The file a save writes when the user chose `chosen`: the chosen name with
// `extension` in place of its own, so that the filter, not a typed extension,
// decides what the file is ("Q1.txt" saved as a tape file is "Q1.tape").
std::string withExtension(const std::string& chosen, std::string_view extension);

// Where a file dialog starts: its folder, the proposed name (without folder)
// and the filter selected at first (counted from 1).
struct FileDialogStart {
  std::string folder;
  std::string fileName;
  int filterIndex = 1;

  bool operator==(const FileDialogStart&) const = default;
};
