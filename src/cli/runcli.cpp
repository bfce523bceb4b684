#include "runcli.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "about/abouttexts.h"
#include "app/tapefiletext.h"
#include "base/atomicfile.h"
#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/conversionlisting.h"
#include "cli/terminaltext.h"

namespace {

// Reads lines until the end or :quit; the prompt shows the display. A UTF-8
// byte-order mark that an editor put at the start is not input.
void runStream(CliSession& session, std::istream& in, std::ostream& out, bool interactive) {
  std::string line;
  bool first = true;
  while (!session.quitRequested()) {
    if (interactive) out << session.prompt() << std::flush;
    if (!std::getline(in, line)) break;
    // A line the input ended in the middle of (Ctrl-D on a terminal) has no line
    // break of its own yet: end the line after the prompt before it runs.
    if (interactive && in.eof()) out << '\n';
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    first = false;
    session.runLine(line);
  }
  if (interactive) out << '\n';
}

// Stops printing a tape file once standard output has failed.
struct OutputFailed {};

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
        const std::filesystem::path& programFile) {
  const CliOptionsResult parsed = parseCliOptions(args);
  if (!parsed.error.empty()) {
    err << "numarill-cli: " << terminalText(parsed.error) << "\n" << kCliUsage;
    return 2;
  }
  const CliOptions& options = parsed.options;
  if (const std::string error = regionalOptionsError(options, locale); !error.empty()) {
    err << "numarill-cli: " << terminalText(error) << "\n" << kCliUsage;
    return 2;
  }
  if (options.help) {
    out << kCliUsage;
    return 0;
  }

  if (options.about) {
    const std::filesystem::path file =
        options.aboutFile ? std::filesystem::path(*options.aboutFile) : programFile;
    writeAboutLines(out, aboutTextsForFile(file));
    return 0;
  }

  const RegionalSettings regional = options.regional(locale);
  const DisplayMode format = options.format.value_or(DisplayMode::Float);

  if (options.printFile) {
    try {
      tapeFileText(*options.printFile, regional, format, [&out](const std::string& line) {
        if (!(out << line << '\n')) throw OutputFailed{};
      });
      return 0;
    } catch (const OutputFailed&) {
      return 1;
    } catch (const std::exception& e) {
      err << "numarill-cli: " << terminalText(e.what()) << '\n';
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
    // A folder opens as a stream that reads nothing, so it is turned away first;
    // either failure names the file and the reason.
    const auto cannotOpen = [&](int error) {
      err << "numarill-cli: Cannot open file \"" << terminalText(shownPath(*options.script))
          << "\". " << std::generic_category().message(error) << '\n';
      return 1;
    };
    struct stat info {};
    if (::stat(options.script->c_str(), &info) != 0) return cannotOpen(errno);
    if (S_ISDIR(info.st_mode)) return cannotOpen(EISDIR);
    errno = 0;
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) return cannotOpen(errno != 0 ? errno : EIO);
    runStream(session, file, out, false);
  } else {
    runStream(session, in, out, interactive);
  }
  return session.anyFailed() && !interactive ? 1 : 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
           const std::filesystem::path& programFile) {
  const int status = run(args, in, out, err, stdinIsTerminal, locale, programFile);
  // Output that did not reach its file is a failure too: a print cut short on a
  // full disk must not pass for a whole one.
  if (!out.flush()) {
    err << "numarill-cli: Cannot write to standard output\n";
    return 1;
  }
  return status;
}
