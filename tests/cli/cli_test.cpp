#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/runcli.h"

namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun cli(const std::vector<std::string>& args, const std::string& input = "",
        const RegionalSettings& locale = RegionalSettings{}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err, false, locale, "numarill-cli");
  return {status, out.str(), err.str()};
}

TEST(Cli, KeysPrintTapeLinesAsEmitted) {
  const CliRun r = cli({"-e", "2+3*4="});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "                       2 +\n"
            "                       3 *\n"
            "                       4 =\n"
            "                      20 T\n");
  EXPECT_EQ(r.err, "");
}

TEST(Cli, CommandsPrintDisplayLogAndTape) {
  const CliRun r = cli({"--quiet", "-e", "12.5 + [sqrt]", "-e", "1e3=", "-e", ":display", "-e", ":log"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1,012.5\n1 2 53 5 13 1 43 3 40\n") << "sqrt after + is refused and not logged";
}

TEST(Cli, ScriptFromStandardInputWithFormatOption) {
  const CliRun r = cli({"--quiet", "--format", "1"}, "2/3=\n:display\n:format 0\n:display\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0.67\n0.666666666666666667\n");
}

TEST(Cli, RegionalOverrides) {
  const CliRun r = cli({"--quiet", "--decimal", ",", "--thousands", ".", "--format", "4", "--currency",
                     "EUR", "--currency-pos", "3", "--currency-neg", "8", "-e", "1234,5=", "-e",
                     ":display", "-e", "[+/-]", "-e", ":display"});
  EXPECT_EQ(r.out, "1.234,50 EUR\n-1.234,50 EUR\n");
}

TEST(Cli, TraceReportsEachEvent) {
  const CliRun r = cli({"--quiet", "--trace", "-e", "5+@", "-e", "/0=", "-e", "+"});
  EXPECT_EQ(r.out,
            "5\t5\tok\n13\t5\tok\n21\t5\trefused\n10\t5\tok\n0\t0\tok\n"
            "40\tDivision by zero\tfailed\n13\tDivision by zero\tfailed\n");
}

TEST(Cli, EventsCommandFeedsAnyInteger) {
  const CliRun r = cli({"--quiet", "-e", ":events 1 2 13 100 3 40", "-e", ":display", "-e", ":log"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "15\n1 2 13 100 3 40\n");
}

TEST(Cli, BadLinesFailWithPositionAndLaterLinesRun) {
  const CliRun r = cli({"--quiet", "-e", "12x+", "-e", "[foo]", "-e", ":nope", "-e", ":events 1 z",
                     "-e", "7", "-e", ":display"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "7\n") << "nothing of a rejected line is fed";
  EXPECT_EQ(r.err,
            "numarill-cli: unknown key 'x' at position 3\n"
            "numarill-cli: unknown key name at position 1\n"
            "numarill-cli: unknown command :nope (try :help)\n"
            "numarill-cli: an event code must be an integer: z\n");
}

TEST(Cli, BadOptionsExitWithTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--format", "7"}, {"--decimal", "ab"}, {"--decimal", "5"},
        {"--currency-neg", "16"}, {"--bogus"}, {"-e"}, {"a", "b"}}) {
    EXPECT_EQ(cli(args).status, 2) << args[0];
  }
}

TEST(Cli, QuitStopsReading) {
  const CliRun r = cli({"--quiet"}, "1\n:quit\n2\n:display\n");
  EXPECT_EQ(r.out, "");
}

TEST(Cli, EditingCommandsObeyEnabling) {
  const CliRun r = cli({"--quiet", "-e", "12+3=", "-e", ":rollback", "-e", ":select 0", "-e",
                     ":change-number", "-e", "+", "-e", "[CE]7=", "-e", ":tape", "-e", ":undo",
                     "-e", ":log"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: :rollback is not available now\n"
            "numarill-cli: key 13 is disabled now\n");
  EXPECT_EQ(r.out, "7\t+\n3\t=\n10\tT\n1 2 13 3 40\n");
}

TEST(Cli, SelectChecksLineNumbers) {
  const CliRun r = cli({"--quiet", "-e", "1+2=", "-e", ":select 3", "-e", ":select 1 0", "-e", ":state"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("current: 1\n"), std::string::npos);
  EXPECT_EQ(r.err, "numarill-cli: no tape line 3 (the tape has 3 lines)\n");
}

TEST(Cli, ScriptFile) {
  const auto path = std::filesystem::temp_directory_path() / "numarill-cli-script.txt";
  std::ofstream(path) << "5*5=\r\n:display\r\n";
  const CliRun r = cli({"--quiet", path.string()});
  std::filesystem::remove(path);
  EXPECT_EQ(r.out, "25\n");
  EXPECT_EQ(cli({"/nonexistent/script"}).status, 1);
}

TEST(Cli, BuiltProgramRuns) {
  const std::string command = std::string(NUMARILL_CLI_PATH) + " --quiet -e '9@+1=' -e :display";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[64] = {};
  const std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(std::string(buffer, n), "4\n");
}

}  // namespace
