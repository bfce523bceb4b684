// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The desktop program's command line, read before Qt sees it: Qt gets none of
// the arguments, so it never takes a file name such as "-reverse" or "-style"
// for one of its own options, and file names keep their bytes (a name that is
// not UTF-8 is decoded only where it is opened).
//
//   numarill [--] [TAPEFILE]
//   numarill --export-pdf TAPEFILE OUT.pdf
//   numarill --help | --version
enum class WindowCommand {
  Run,        // open the windows, with `tapeFile` when one was given
  Help,       // print windowHelpText() on standard output, exit 0
  Version,    // print the version line on standard output, exit 0
  ExportPdf,  // the arguments after --export-pdf are the export's own
  Usage,      // print `error` and windowUsageText() on standard error, exit 2
};

struct WindowCommandLine {
  WindowCommand command = WindowCommand::Run;
  std::string tapeFile;                 // Run: the tape file, empty for none
  std::vector<std::string> exportArgs;  // ExportPdf: what follows --export-pdf
  std::string error;                    // Usage: what is wrong, one line
};

// `arguments` leaves out the program name. Options are recognised only before
// "--"; after it every argument is a file name. One tape file at most.
WindowCommandLine parseWindowCommandLine(std::span<const std::string> arguments);

// The usage lines (ending in a newline) and the whole --help text.
std::string windowUsageText();
std::string windowHelpText();
// "numarill VERSION\n".
std::string windowVersionText(std::string_view version);
