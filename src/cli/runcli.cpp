#include "runcli.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "engine/numberformat.h"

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
  (void)programPath;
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

  ActiveFormat() = FormatSettings{};
  ActiveFormat().regional = options.regional(locale);
  ActiveFormat().fixFloat = options.format.value_or(0);

  const bool interactive = options.lines.empty() && !options.script && stdinIsTerminal;
  CliSession session(options, out, err, interactive);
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
