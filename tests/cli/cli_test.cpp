#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../tape/tempdir.h"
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

// Keyboard keys through the key map, by name or code.
TEST(CliKeys, KeysByNameAndCodeWithModifiers) {
  const CliRun r =
      cli({"-e", ":key 1", "-e", ":key Num2", "-e", ":key 187 shift", "-e", ":key 3", "-e",
           ":key Enter", "-e", ":key 2 shift", "-e", ":key F9", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "                      12 +\n"
            "                       3 =\n"
            "                      15 T\n"
            "                      15 sqrt\n"
            "     3.87298334620741689 \u00B1\n"
            "-3.87298334620741689\n");
}

TEST(CliKeys, KeysThatMapToNothingOrAreDisabledFail) {
  const CliRun r = cli({"--quiet",
                        "-e",
                        ":key 5 ctrl",
                        "-e",
                        ":key E alt",
                        "-e",
                        ":key C ctrl shift",
                        "-e",
                        ":key V",
                        "-e",
                        ":key Foo",
                        "-e",
                        ":key 5 meta",
                        "-e",
                        ":key",
                        "-e",
                        "1+2=",
                        "-e",
                        ":select 0",
                        "-e",
                        ":change-operator",
                        "-e",
                        ":key 7",
                        "-e",
                        ":key 8 shift",
                        "-e",
                        ":display"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: :key 5 ctrl is not in the key map\n"
            "numarill-cli: :key E alt is not in the key map\n"
            "numarill-cli: :key C ctrl shift is not in the key map\n"
            "numarill-cli: :key V is not in the key map\n"
            "numarill-cli: unknown key Foo\n"
            "numarill-cli: unknown modifier meta (shift, ctrl or alt)\n"
            "numarill-cli: :key needs a key name or code\n"
            "numarill-cli: :key 7 is acDig07, disabled now\n");
  EXPECT_EQ(r.out, "2\n") << "Shift+8 is multiply: it accepted the operator change";
}

TEST(CliKeys, EnterAcceptsANumberChange) {
  const CliRun r = cli({"--quiet", "-e", "12+3=", "-e", ":select 0", "-e", ":change-number", "-e",
                        ":key Delete", "-e", ":key 7", "-e", ":key Enter", "-e", ":tape"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "7\t+\n3\t=\n10\tT\n");
}

TEST(CliKeys, TheFirstKeyAfterAnOpenedTapeIsSwallowed) {
  const TempDir dir;
  const std::string tape = dir.file("keys.tape");
  const CliRun r = cli({"--quiet", "-e", "12+3=", "-e", ":save " + tape, "-e", ":open " + tape,
                        "-e", ":key F10", "-e", ":key 4", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "4\n") << "F10 was swallowed, though unmapped; 4 then counts";
}

TEST(CliKeys, CtrlTConverts) {
  const CliRun r =
      cli({"--quiet", "--convert-data", std::string(NUMARILL_TEST_DATA) + "/convert/small.dat",
           "-e", "2", "-e", ":key T ctrl", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "24\n");
}

TEST(CliKeys, TraceReportsKeys) {
  const CliRun r = cli({"--quiet", "--trace", "-e", ":key 5", "-e", ":key Num+", "-e", ":key F2"});
  EXPECT_EQ(r.out, "5\t5\tok\n13\t5\tok\n21\t5\trefused\n");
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

namespace {

std::filesystem::path tempFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(CliFiles, SaveOpenExportAndPrint) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto tape = (dir / "numarill-cli-test.tape").string();
  const auto text = (dir / "numarill-cli-test.txt").string();
  CliRun r = cli({"--quiet", "-e", "12+3", "-e", ":save " + tape, "-e", ":new", "-e", ":open " + tape,
                  "-e", ":display", "-e", "=", "-e", ":export " + text});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "3\n");
  std::ifstream exported(text, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(exported)), {});
  EXPECT_EQ(bytes, "12\t+\r\n3\t=\r\n15\tT\r\n");
  r = cli({"--format", "1", "--print", tape});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "12.00\t+\n");
  std::filesystem::remove(tape);
  std::filesystem::remove(text);
}

TEST(CliFiles, BadTapeFilesFail) {
  const auto wrong = tempFile("numarill-cli-wrong.tape", std::string("tape") + char(41));
  CliRun r = cli({"--quiet", "-e", "5", "-e", ":open " + wrong.string(), "-e", ":display"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "5\n") << "a failed open changes nothing";
  EXPECT_EQ(r.err, "numarill-cli: Wrong version Numarill tape file\n");
  EXPECT_EQ(cli({"--print", "/nonexistent.tape"}).status, 1);
  std::filesystem::remove(wrong);
}

TEST(CliConversions, UnitsFactorAndConvert) {
  const auto data = tempFile("numarill-cli-convert.dat",
                             "Conversions\nCategory\tFrom\tTo\tFactor\n"
                             "length\tfeet\tinches\tx12\nlength\tyards\tfeet\tx3\n");
  CliRun r = cli({"--quiet", "--convert-data", data.string(), "-e", ":units", "-e",
                  ":factor Length YARDS inches", "-e", ":factor length feet miles"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "length: inches, feet, yards\nx36\n");
  EXPECT_NE(r.err.find("miles"), std::string::npos) << r.err;

  r = cli({"--quiet", "--convert-data", data.string(), "-e", "5", "-e", ":convert", "-e", ":display",
           "-e", ":invert", "-e", ":hint", "-e", ":convert", "-e", ":display"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "60\nlength: inches to feet\n5\n");
  std::filesystem::remove(data);
}

TEST(CliConversions, MissingDataDisablesConvert) {
  CliRun r = cli({"--quiet", "--convert-data", "/nonexistent/convert.dat", "-e", ":hint", "-e", "5",
                  "-e", ":convert", "-e", ":invert"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Conversion file corrupted"), std::string::npos);
  EXPECT_NE(r.err.find(":convert is not available now"), std::string::npos) << r.err;
}

TEST(CliAbout, FallbackLinesForAFileWithoutVersionInformation) {
  const auto plain = tempFile("numarill-cli-plain", "not a program");
  const CliRun r = cli({"--about", plain.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "About Numarill\nNumarill\nCopyright \u00A9 Kestrin\nFirst appeared in Kestrin, U.S. "
            "Edition\nMonthuary 32, 2001\nWritten by the Numarill team\n");
  std::filesystem::remove(plain);
}

TEST(CliAbout, BuiltProgramCarriesItsVersion) {
  FILE* pipe = popen((std::string(NUMARILL_CLI_PATH) + " --about").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512] = {};
  const std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_NE(std::string(buffer, n).find("Numarill - version 2.1.0.0\n"), std::string::npos);
}

}  // namespace
