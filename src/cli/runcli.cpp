#include "runcli.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "about/abouttexts.h"
#include "app/tapefiletext.h"
#include "cli/clioptions.h"
#include "cli/clisession.h"

namespace {

// Reads lines until the end or :quit; the prompt shows the display.
void runStream(CliSession& session, std::istream& in, std::ostream& out, bool interactive) {
  std::string line;
  while (!session.quitRequested()) {
    if (interactive) out << session.prompt() << std::flush;
    if (!std::getline(in, line)) break;
    session.runLine(line);
  }
  if (interactive) out << '\n';
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
           const std::string& programPath) {
  const CliOptionsResult parsed = ParseCliOptions(args);
  if (!parsed.error.empty()) {
    err << "numarill-cli: " << parsed.error << "\n" << kCliUsage;
    return 2;
  }
  const CliOptions& options = parsed.options;
  if (options.help) {
    out << kCliUsage;
    return 0;
  }

  if (options.about) {
    writeAboutLines(out, aboutTextsForFile(options.aboutFile.value_or(programPath)));
    return 0;
  }

  const RegionalSettings regional = options.regional(locale);
  const DisplayMode format = DisplayModeFromCode(options.format.value_or(0));

  if (options.printFile) {
    try {
      for (const auto& line : TapeFileText(*options.printFile, regional, format))
        out << line << '\n';
      return 0;
    } catch (const std::exception& e) {
      err << "numarill-cli: " << e.what() << '\n';
      return 1;
    }
  }

  const bool interactive = options.lines.empty() && !options.script && stdinIsTerminal;
  const std::filesystem::path convertData =
      options.convertData ? std::filesystem::path(*options.convertData)
                          : std::filesystem::path(programPath).parent_path() / "convert.dat";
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
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) {
      err << "numarill-cli: cannot open " << *options.script << '\n';
      return 1;
    }
    runStream(session, file, out, false);
  } else {
    runStream(session, in, out, interactive);
  }
  return session.anyFailed() && !interactive ? 1 : 0;
}
