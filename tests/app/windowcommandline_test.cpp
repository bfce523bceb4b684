// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowcommandline.h"

#include <gtest/gtest.h>

namespace {

// Each row is parsed on its own. The rows pin these rules: at most one tape file is allowed; an
// empty argument names no file; --help wins even after a file. Unknown options, including
// single-dash ones, give Usage and are quoted as typed, so -session=x is quoted whole. After "--"
// every argument is a file name, including a second "--". --export-pdf is accepted only as the
// first argument.
TEST(WindowCommandLine, Table) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    WindowCommand command;
    std::string tapeFile;
    std::string error;
  };
  const Row rows[] = {
      {"nothing", {}, WindowCommand::Run, "", ""},
      {"a tape file", {"sums.tape"}, WindowCommand::Run, "sums.tape", ""},
      {"a name that is not UTF-8 keeps its bytes",
       {"caf\xE9.tape"},
       WindowCommand::Run,
       "caf\xE9.tape",
       ""},
      {"a lone dash is a file name", {"-"}, WindowCommand::Run, "-", ""},
      {"an empty argument names no file", {""}, WindowCommand::Run, "", ""},
      {"help", {"--help"}, WindowCommand::Help, "", ""},
      {"short help", {"-h"}, WindowCommand::Help, "", ""},
      {"help after a file", {"a.tape", "--help"}, WindowCommand::Help, "", ""},
      {"version", {"--version"}, WindowCommand::Version, "", ""},
      {"Qt's -reverse is not taken",
       {"-reverse"},
       WindowCommand::Usage,
       "",
       "unknown option -reverse"},
      {"Qt's -style is not taken",
       {"-style", "fusion"},
       WindowCommand::Usage,
       "",
       "unknown option -style"},
      {"Qt's -session is not taken",
       {"-session=x"},
       WindowCommand::Usage,
       "",
       "unknown option -session=x"},
      {"an unknown long option",
       {"--frobnicate"},
       WindowCommand::Usage,
       "",
       "unknown option --frobnicate"},
      {"after -- a dash name is a file", {"--", "-reverse"}, WindowCommand::Run, "-reverse", ""},
      {"after -- --help is a file", {"--", "--help"}, WindowCommand::Run, "--help", ""},
      {"a second -- is a file name", {"--", "--"}, WindowCommand::Run, "--", ""},
      {"a file before --", {"a.tape", "--"}, WindowCommand::Run, "a.tape", ""},
      {"two files",
       {"a.tape", "b.tape"},
       WindowCommand::Usage,
       "",
       "more than one tape file given"},
      {"two files around --",
       {"a.tape", "--", "-b"},
       WindowCommand::Usage,
       "",
       "more than one tape file given"},
      {"export later on the line",
       {"a.tape", "--export-pdf"},
       WindowCommand::Usage,
       "",
       "--export-pdf must come first"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only command, tapeFile and error are compared; exportArgs is left to the next test.
    const WindowCommandLine line = parseWindowCommandLine(row.arguments);
    EXPECT_EQ(line.command, row.command);
    EXPECT_EQ(line.tapeFile, row.tapeFile);
    EXPECT_EQ(line.error, row.error);
  }
}

// Once --export-pdf comes first, the remaining arguments go uninterpreted into exportArgs.
// "--help" there does not select Help, and "-a.tape" is not reported as an unknown option.
TEST(WindowCommandLine, ExportTakesTheRestAsItsOwn) {
  const std::vector<std::string> arguments{"--export-pdf", "-a.tape", "--help"};
  const WindowCommandLine line = parseWindowCommandLine(arguments);
  EXPECT_EQ(line.command, WindowCommand::ExportPdf);
  EXPECT_EQ(line.exportArgs, (std::vector<std::string>{"-a.tape", "--help"}));
}

// The version text carries the given version string verbatim. The help text must contain the whole
// usage text.
TEST(WindowCommandLine, Texts) {
  EXPECT_EQ(windowVersionText("2.1.0.0"),
            "numarill 2.1.0.0\n"
            "Copyright \u00A9 2002 Kestrin\n"
            "License GPL-3.0-or-later: GNU GPL version 3 or later "
            "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_TRUE(windowHelpText().find(windowUsageText()) != std::string::npos);
  // The 31 characters compared are exactly the length of the usage line, so whatever follows it is
  // not checked.
  EXPECT_EQ(windowUsageText().substr(0, 31), "Usage: numarill [--] [TAPEFILE]");
}

}  // namespace
