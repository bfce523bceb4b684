// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowcommandline.h"

#include "about/abouttexts.h"

namespace {

constexpr std::string_view kExportPdf = "--export-pdf";

// A lone "-" fails this test and is taken as a tape file name, while "-x" and "--x" count as
// options.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

// Only the command is set, so a tape file read before a deciding option such as --help is dropped.
WindowCommandLine only(WindowCommand command) {
  WindowCommandLine line;
  line.command = command;
  return line;
}

WindowCommandLine usage(std::string error) {
  WindowCommandLine line;
  line.command = WindowCommand::Usage;
  line.error = std::move(error);
  return line;
}

}  // namespace

// Scans left to right and stops at the first option that decides the result: "-- --help" gives Run
// with the tape file "--help", "a.tape --help" gives Help, and "a b" stops at b with a Usage
// error.
WindowCommandLine parseWindowCommandLine(std::span<const std::string> arguments) {
  WindowCommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only the first "--" ends the options; a later "--" is taken as a file name.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && isOption(argument)) {
      if (argument == "--help" || argument == "-h") return only(WindowCommand::Help);
      if (argument == "--version") return only(WindowCommand::Version);
      // Every argument after it, including "--" and --help, goes to exportArgs unchecked, so the
      // export step alone validates them.
      if (argument == kExportPdf && i == 0) {
        line.command = WindowCommand::ExportPdf;
        line.exportArgs.assign(arguments.begin() + 1, arguments.end());
        return line;
      }
      if (argument == kExportPdf) return usage("--export-pdf must come first");
      return usage("unknown option " + argument);
    }
    // An empty argument (a launcher's empty field code) names no file.
    if (argument.empty()) continue;
    // A second name is an error rather than a replacement, even when it repeats the first.
    if (!line.tapeFile.empty()) return usage("more than one tape file given");
    line.tapeFile = argument;
  }
  return line;
}

std::string windowUsageText() {
  return "Usage: numarill [--] [TAPEFILE]\n"
         "       numarill --export-pdf TAPEFILE OUT.pdf\n"
         "       numarill --help | --version\n";
}

std::string windowHelpText() {
  return "Numarill, an adding-machine calculator with an editable paper tape.\n"
         "\n" +
         windowUsageText() +
         "\n"
         "  TAPEFILE          a tape file to open once the windows are up\n"
         "  --                what follows is a file name, even when it starts with -\n"
         "  --export-pdf      write the PDF of a tape file and exit (needs no display)\n"
         "  --help            print this text and exit\n"
         "  --version         print the version and exit\n"
         "\n"
         "The platform (X11 or Wayland) follows the setting Platform in the section\n"
         "[Settings] of numarill.INI (auto, x11 or wayland); QT_QPA_PLATFORM wins.\n"
         "Without a display, numarill-cli is the calculator for the terminal.\n";
}

// Unlike the header's note, the result also carries kVersionLicenseLines after the version line.
std::string windowVersionText(std::string_view version) {
  return "numarill " + std::string(version) + "\n" + std::string(kVersionLicenseLines);
}
