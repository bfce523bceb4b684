// SPDX-License-Identifier: GPL-3.0-or-later
#include "runcli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <new>
#include <ostream>
#include <string_view>
#include <system_error>

#include "about/abouttexts.h"
#include "app/tapefiletext.h"
#include "base/atomicfile.h"
#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/conversionlisting.h"
#include "cli/linereader.h"
#include "cli/terminaltext.h"

namespace {

// Reads lines until the end or :quit; the prompt shows the display. A UTF-8
// byte-order mark that an editor put at the start is not input. A line too
// long to run and a failed read end the input with a message; `source` names
// it ("standard input" or the file's name in quotes). False after either.
bool runStream(CliSession& session, std::istream& in, std::ostream& out, std::ostream& err,
               bool interactive, const std::string& source) {
  LineReader reader(in);
  session.expectInput(reader.bytesAhead());
  bool first = true;
  bool whole = true;
  while (!session.quitRequested()) {
    if (interactive) out << session.prompt() << std::flush;
    const LineReader::Result result = reader.next();
    if (result == LineReader::Result::End) break;
    if (result == LineReader::Result::TooLong) {
      err << "numarill-cli: Line " << reader.lineNumber() << " of " << terminalLine(source)
          << " is longer than " << LineReader::MaxLineBytes << " bytes\n";
      whole = false;
      break;
    }
    if (result == LineReader::Result::Failed) {
      err << "numarill-cli: Cannot read " << terminalLine(source) << ". "
          << (reader.error() != 0 ? std::generic_category().message(reader.error())
                                  : std::string("Read error"))
          << '\n';
      whole = false;
      break;
    }
    std::string_view line = reader.line();
    // A line the input ended in the middle of (Ctrl-D on a terminal) has no line
    // break of its own yet: end the line after the prompt before it runs.
    if (interactive && reader.endedInLine()) out << '\n';
    if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    first = false;
    session.runLine(line);
  }
  if (interactive) out << '\n';
  return whole;
}

// Why a named file cannot be read: 0 when it can. A folder opens as a stream
// that reads nothing, so it is turned away first.
int unreadableFileError(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  return ::access(name.c_str(), R_OK) == 0 ? 0 : errno;
}

// The message of a file that cannot be opened, naming it and the reason.
int cannotOpen(std::ostream& err, const std::string& name, int error) {
  err << "numarill-cli: Cannot open file \"" << terminalLine(shownPath(name)) << "\". "
      << std::generic_category().message(error) << '\n';
  return 1;
}

// Stops printing a tape file once standard output has failed.
struct OutputFailed {};

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
        const std::filesystem::path& programFile) {
  const CliOptionsResult parsed = parseCliOptions(args);
  if (!parsed.error.empty()) {
    err << "numarill-cli: " << terminalLine(parsed.error) << "\n" << kCliUsage;
    return 2;
  }
  const CliOptions& options = parsed.options;
  if (const std::string error = regionalOptionsError(options, locale); !error.empty()) {
    err << "numarill-cli: " << terminalLine(error) << "\n" << kCliUsage;
    return 2;
  }
  if (options.help) {
    out << kCliUsage;
    return 0;
  }
  if (options.version) {
    const std::string version = TVerInfoObj(programFile).ValueOf("FileVersion");
    out << "numarill-cli " << (version.empty() ? std::string("(version unknown)") : version) << '\n'
        << kVersionLicenseLines;
    return 0;
  }

  if (options.about) {
    // A file the user named must be there: the box of a program that has no
    // version information is for this program, not for a misspelt name.
    if (options.aboutFile) {
      if (const int error = unreadableFileError(*options.aboutFile); error != 0)
        return cannotOpen(err, *options.aboutFile, error);
    }
    const std::filesystem::path file =
        options.aboutFile ? std::filesystem::path(*options.aboutFile) : programFile;
    writeAboutLines(out, aboutTextsForFile(file));
    return 0;
  }

  const RegionalSettings regional = options.regional(locale);
  const DisplayMode format = options.format.value_or(DisplayMode::Float);

  if (options.printFile) {
    try {
      if (options.csv) {
        // CSV keeps its own CR LF line ends.
        tapeFileCsv(*options.printFile, regional, format, [&out](const std::string& row) {
          if (!(out << row)) throw OutputFailed{};
        });
      } else {
        tapeFileText(*options.printFile, regional, format, [&out](const std::string& line) {
          if (!(out << line << '\n')) throw OutputFailed{};
        });
      }
      return 0;
    } catch (const OutputFailed&) {
      return 1;
    } catch (const std::exception& e) {
      err << "numarill-cli: " << terminalMessage(e.what()) << '\n';
      return 1;
    }
  }

  const bool interactive = options.lines.empty() && !options.script && stdinIsTerminal;
  const std::filesystem::path convertData = options.convertData
                                                ? std::filesystem::path(*options.convertData)
                                                : convertDataBeside(programFile);
  CliSession session(options, out, err, interactive, convertData);
  session.controller().setRegionalSettings(regional);
  MainSettings start;
  start.fixFloat = format;
  session.controller().applySettings(start);
  if (!options.lines.empty()) {
    for (const auto& line : options.lines) {
      if (session.quitRequested()) break;
      session.runLine(line);
    }
  } else if (options.script) {
    if (const int error = unreadableFileError(*options.script); error != 0)
      return cannotOpen(err, *options.script, error);
    errno = 0;
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) return cannotOpen(err, *options.script, errno != 0 ? errno : EIO);
    if (!runStream(session, file, out, err, false, "file \"" + shownPath(*options.script) + "\""))
      return 1;
  } else if (!runStream(session, in, out, err, interactive, "standard input")) {
    return 1;
  }
  return session.anyFailed() && !interactive ? 1 : 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
           const std::filesystem::path& programFile) {
  int status = 1;
  try {
    status = run(args, in, out, err, stdinIsTerminal, locale, programFile);
  } catch (const std::bad_alloc&) {
    // Whatever ran out of memory is freed by now: the message can be written.
    err << "numarill-cli: Not enough memory\n";
    return 1;
  }
  // Output that did not reach its file is a failure too: a print cut short on a
  // full disk must not pass for a whole one.
  if (!out.flush()) {
    err << "numarill-cli: Cannot write to standard output\n";
    return 1;
  }
  return status;
}
