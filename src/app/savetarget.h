// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The formats Save tape writes, numbered as the save dialog's filters are
// (counted from 1).
enum class SaveFormat : int {
  TapeFile = 1,  // the event log, opened again by Open
  Text = 2,      // the tape's lines, one "number, tab, operator" each
  Csv = 3,       // the tape's lines as comma-separated values for spreadsheets
};

// The extension of a format, with its dot: ".tape" or ".txt".
std::string_view extensionOf(SaveFormat format);

// The format of an export named by its file: CSV for a name ending in ".csv"
// (any case), else text.
SaveFormat exportFormatOf(std::string_view fileName);

// The format of a file dialog's filter number; anything but 2 and 3 is a tape file.
SaveFormat saveFormatOfFilter(int filterIndex);

// The file a save writes when the user chose `chosen`: the chosen name with
// `extension` in place of its own, so that the filter, not a typed extension,
// decides what the file is ("Q1.txt" saved as a tape file is "Q1.tape").
std::string withExtension(const std::string& chosen, std::string_view extension);

// The file dialogs of the tape.
enum class TapeDialog {
  Open,       // Open: tape files
  Save,       // Save tape: a tape file or its text
  ExportPdf,  // Export as PDF
  ExportCsv,  // Export as CSV
};

// The filters a tape dialog offers, counted from 1 as the dialog's answer
// counts them: "Numarill tape file (*.tape)", "Text file (*.txt)", "PDF file (*.pdf)".
std::vector<std::string> fileDialogFilters(TapeDialog dialog);

// The file a tape dialog's answer names: for Save the extension of the filter
// selected (withExtension), for Export as PDF always ".pdf"; Open takes the
// chosen file as it is.
std::string dialogTarget(TapeDialog dialog, const std::string& chosen, int filterIndex);

// Where a file dialog starts: its folder, the proposed name (without folder),
// the filter selected at first (counted from 1), and what the dialog offers: its
// filters and the extension (without its dot) it adds to a name typed without one.
struct FileDialogStart {
  std::string folder;
  std::string fileName;
  int filterIndex = 1;
  std::vector<std::string> filters;
  std::string defaultSuffix;

  bool operator==(const FileDialogStart&) const = default;
};

// A tape dialog that starts in `folder` with `fileName` (whose folder is
// dropped) proposed and filter `filterIndex` selected.
FileDialogStart fileDialogStartOf(TapeDialog dialog, const std::string& folder,
                                  const std::string& fileName, int filterIndex = 1);
