// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "clirun.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

// numarill-cli as a whole: keys and commands, options, scripts, errors and output.
namespace {

TEST(Cli, KeysPrintTapeLinesAsEmitted) {
  // Lines are printed as keys produce them, before the result. Each number is right-aligned in a
  // 24-column field, followed by a space and the operator, and the total is marked T.
  const CliRun r = cli({"-e", "2+3*4="});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "                       2 +\n"
            "                       3 *\n"
            "                       4 =\n"
            "                      20 T\n");
  EXPECT_EQ(r.err, "");
}

// Padding counts characters, not bytes. With the narrow space, "1 234 567" is 9 characters in 13
// bytes, so 15 spaces bring it to 24 columns. The second number, "1’234.00 €", is 10 characters
// after 14 spaces.
TEST(Cli, NumbersAlignByColumnsNotBytes) {
  // fr_FR groups with a narrow no-break space, de_CH with a right single
  // quotation mark; the euro sign is three bytes too.
  const std::string nnbsp = "\xE2\x80\xAF";
  const std::string quote = "\xE2\x80\x99";
  const std::string euro = "\xE2\x82\xAC";
  CliRun r = cli({"--thousands", nnbsp, "-e", "1234567+"});
  EXPECT_EQ(r.out, std::string(15, ' ') + "1" + nnbsp + "234" + nnbsp + "567 +\n");
  r = cli({"--thousands", quote, "--format", "4", "--currency", euro, "--currency-pos", "3", "-e",
           "1234+"});
  EXPECT_EQ(r.out, std::string(14, ' ') + "1" + quote + "234.00 " + euro + " +\n");
}

// A replaced operator is printed again with "(replaces 3 *)", and the 3.75 result follows from the
// new operator. :tape then prints the final tape tab-separated, showing only the replacement.
TEST(Cli, AReplacedOperatorIsShownAsAReplacementOfItsLine) {
  CliRun r = cli({"-e", "12+3*", "-e", "/", "-e", "4=", "-e", ":tape"});
  EXPECT_EQ(r.out,
            "                      12 +\n"
            "                       3 *\n"
            "                       3 /  (replaces 3 *)\n"
            "                       4 =\n"
            "                    3.75 T\n"
            "12\t+\n3\t/\n4\t=\n3.75\tT\n");
  // A line drawn again without a change is not printed again.
  r = cli({"-e", "5+", "-e", "+", "-e", "="});
  EXPECT_EQ(r.out,
            "                       5 +\n"
            "                       5 =\n"
            "                      10 T\n");
  r = cli({"-e", "12+3=", "-e", ":select 1", "-e", ":rollback"});
  // The output is cut at the first "--" to skip the tape lines printed before the rollback,
  // leaving only its notice.
  EXPECT_EQ(r.out.substr(r.out.find("--")), "-- tape cut back to 1 line\n");
}

TEST(Cli, CommandsPrintDisplayLogAndTape) {
  const CliRun r =
      cli({"--quiet", "-e", "12.5 + [sqrt]", "-e", "1e3=", "-e", ":display", "-e", ":log"});
  EXPECT_EQ(r.status, 0);
  // --quiet keeps tape lines out of the output, so only :display and :log print. The display
  // groups thousands with the default separator.
  EXPECT_EQ(r.out, "1,012.5\n1 2 53 5 13 1 43 3 40\n") << "sqrt after + is refused and not logged";
}

TEST(Cli, ScriptFromStandardInputWithFormatOption) {
  const CliRun r = cli({"--quiet", "--format", "1"}, "2/3=\n:display\n:format 0\n:display\n");
  EXPECT_EQ(r.status, 0);
  // At :format 1 two decimals are shown. At :format 0 the same quotient shows its full 18
  // decimals.
  EXPECT_EQ(r.out, "0.67\n0.666666666666666667\n");
}

TEST(Cli, AResultShowsInTheFormatItWasComputedInUntilTheNextComputation) {
  // A state brought back by roll back, undo or a change shows its result as it
  // was shown, and an event that computes nothing leaves the display's format.
  const struct {
    const char* script;
    const char* display;
  } rows[] = {
      {":format 1\n10/3=\n*5=\n:format 2\n:select 3\n:rollback\n:display\n", "3.33\n"},
      {":format 1\n1.50+2=\n:format 2\n:select 0\n:change-number\n:display\n", "1.50\n"},
      {":format 1\n10/3=\n[MS]\n[MS]\n:format 2\n:select 3\n:rollback\n:undo\n:display\n",
       "3.33\n"},
      {"5+\n:format 1\n+\n:display\n", "5\n"},
      {"2/3=\n:format 1\n[MS]\n:display\n", "0.666666666666666667\n"},
      {"2/3=\n[MS]\n:format 1\n:display\n[MR]\n:display\n", "0.67\n0.67\n"},
      {"2/3=\n:format 1\n*3=\n:display\n", "2.00\n"},
      {"1.50+2=\n:format 2\n:select 0\n:rollback\n:display\n", "1.50\n"},
  };
  for (const auto& row : rows) {
    const CliRun r = cli({"--quiet"}, row.script);
    EXPECT_EQ(r.out, row.display) << row.script;
    EXPECT_EQ(r.err, "") << row.script;
  }
}

TEST(Cli, RegionalOverrides) {
  const CliRun r = cli({"--quiet",  "--decimal",
                        ",",        "--thousands",
                        ".",        "--format",
                        "4",        "--currency",
                        "kr",       "--currency-pos",
                        "3",        "--currency-neg",
                        "8",        "-e",
                        "1234,5=",  "-e",
                        ":display", "-e",
                        "[+/-]",    "-e",
                        ":display"});
  // The number is written with the decimal comma, grouped with a dot, shown with two decimals and
  // followed by the kr symbol. After [+/-], the negative form puts the sign before the digits and
  // keeps the symbol after them.
  EXPECT_EQ(r.out, "1.234,50 kr\n-1.234,50 kr\n");
}

TEST(Cli, TraceReportsEachEvent) {
  const CliRun r = cli({"--quiet", "--trace", "-e", "5+@", "-e", "/0=", "-e", "+"});
  // Each event prints its code, the display afterwards and its outcome. The third event of "5+@"
  // is refused and leaves the display at 5. After /0= the display holds the error text, and the
  // following events fail.
  EXPECT_EQ(r.out,
            "5\t5\tok\n13\t5\tok\n21\t5\trefused\n10\t5\tok\n0\t0\tok\n"
            "40\tDivision by zero\tfailed\n13\tDivision by zero\tfailed\n");
}

TEST(Cli, EventsCommandFeedsAnyByte) {
  const CliRun r =
      cli({"--quiet", "-e", ":events 1 2 13 100 3 40", "-e", ":display", "-e", ":log"});
  EXPECT_EQ(r.status, 0);
  // :events feeds raw codes directly, including 100, which none of the typed keys in this script
  // produce.
  EXPECT_EQ(r.out, "15\n1 2 13 100 3 40\n");
}

// The limits 0 and 255 are accepted, and 257 and -1 are refused. A command with one bad code feeds
// none of its codes, so the 3 before -1 is missing from the log.
TEST(Cli, EventsCommandRefusesCodesThatDoNotFitInAByte) {
  // Tape files and the clipboard hold one byte per event: a larger code would be
  // saved as another event.
  const CliRun r = cli({"--quiet", "-e", "5+", "-e", ":events 257", "-e", ":events 3 -1", "-e",
                        "3=", "-e", ":log", "-e", ":events 255 0", "-e", ":log"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: an event code must be from 0 to 255: 257\n"
            "numarill-cli: an event code must be from 0 to 255: -1\n");
  EXPECT_EQ(r.out, "5 13 3 40\n5 13 3 40 255 0\n") << "nothing of a refused command is fed";
}

TEST(Cli, BadLinesFailWithPositionAndLaterLinesRun) {
  const CliRun r = cli({"--quiet", "-e", "12x+", "-e", "[foo]", "-e", ":nope", "-e", ":events 1 z",
                        "-e", "7", "-e", ":display"});
  // Any rejected line makes the exit status 1, yet every later line still runs.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "7\n") << "nothing of a rejected line is fed";
  // Key positions count from 1: the x in "12x+" is at position 3.
  EXPECT_EQ(r.err,
            "numarill-cli: unknown key 'x' at position 3\n"
            "numarill-cli: unknown key name [foo] at position 1\n"
            "numarill-cli: unknown command :nope (try :help)\n"
            "numarill-cli: an event code must be an integer: z\n");
}

TEST(Cli, BadOptionsExitWithTwo) {
  // Every malformed option, missing value or extra argument exits with 2 before anything runs.
  // args[0] names the failing case.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "7"},
                                               {"--decimal", "ab"},
                                               {"--decimal", "5"},
                                               {"--currency-neg", "16"},
                                               {"--bogus"},
                                               {"-e"},
                                               {"a", "b"}}) {
    EXPECT_EQ(cli(args).status, 2) << args[0];
  }
}

TEST(Cli, SeparatorsAndCurrencyThatWouldTypeKeysAreRefused) {
  // A thousands separator or currency symbol is skipped when a shown number is
  // copied or pasted; one that holds a key's character would type that key.
  const std::string thousands =
      "option --thousands cannot hold a digit, \"e\", any of + - * / ^ = ( or the decimal "
      "separator";
  const std::string currency =
      "option --currency cannot hold a digit, \"e\", any of + - * / ^ = ( or the decimal "
      "separator";
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  // Each row exits with 2, and only the first line of standard error is compared. "EUR" and "E"
  // are refused for the exponent letter whatever their case.
  const Row rows[] = {
      {"a digit", {"--thousands", "1"}, thousands},
      {"an exponent letter", {"--thousands", "E"}, thousands},
      {"a sign", {"--thousands", "-"}, thousands},
      {"the decimal separator of the locale", {"--thousands", "."}, thousands},
      {"the decimal separator given", {"--decimal", ",", "--thousands", ","}, thousands},
      {"a currency with a digit", {"--currency", "R5"}, currency},
      {"a currency with an exponent letter", {"--currency", "EUR"}, currency},
      {"a currency with an operator", {"--currency", "$*"}, currency},
      {"a currency with a parenthesis", {"--currency", "(S"}, currency},
      {"a currency with the decimal separator", {"--currency", "kr."}, currency},
      {"a control character",
       {"--currency", "\x1b[31m"},
       "option --currency cannot hold a control character"},
      {"the decimal separator in the locale's thousands separator",
       {"--decimal", ","},
       "option --decimal \",\" is the locale's thousands separator; give --thousands too"},
  };
  const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliRun r = cli(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(firstLine(r.err), "numarill-cli: " + row.message);
  }
  // With a decimal comma and thousands dot as the locale's settings, --decimal "." alone clashes
  // with the locale's thousands separator. Adding --thousands " " clears that clash, but the dot
  // in "kr." then clashes until --currency is given too.
  RegionalSettings danish;
  danish.decimalSeparator = ",";
  danish.thousandsSeparator = ".";
  danish.currencySymbol = "kr.";
  EXPECT_EQ(firstLine(cli({"--decimal", "."}, "", danish).err),
            "numarill-cli: option --decimal \".\" is the locale's thousands separator; give "
            "--thousands too");
  EXPECT_EQ(firstLine(cli({"--decimal", ".", "--thousands", " "}, "", danish).err),
            "numarill-cli: option --decimal \".\" is in the locale's currency symbol; give "
            "--currency too");
  // These pass: an apostrophe, an empty separator, a space, a comma and dot pair that does not
  // clash, a euro sign and kr without a dot.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--thousands", "'"},
                                               {"--thousands", ""},
                                               {"--thousands", " "},
                                               {"--decimal", ",", "--thousands", "."},
                                               {"--currency", "\u20AC"},
                                               {"--currency", "kr"}}) {
    EXPECT_EQ(cli(args).status, 0) << args[0] << " " << args[1];
  }
  EXPECT_EQ(cli({"--decimal", ".", "--thousands", " ", "--currency", "kr"}, "", danish).status, 0);
}

// A tab counts as a blank, so ":display\t" and ":format\t1" are accepted. Each command given extra
// or missing arguments is refused alone, and the run goes on.
TEST(Cli, EveryCommandChecksItsArgumentsAndTabsAreBlanks) {
  const CliRun r =
      cli({"--quiet",    "-e",     "1+2=",       "-e",       ":tape extra", "-e",      ":display x",
           "-e",         ":log 1", "-e",         ":help me", "-e",          ":events", "-e",
           ":display\t", "-e",     ":format\t1", "-e",       ":quit now",   "-e",      ":display"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: :tape takes no arguments\n"
            "numarill-cli: :display takes no arguments\n"
            "numarill-cli: :log takes no arguments\n"
            "numarill-cli: :help takes no arguments\n"
            "numarill-cli: :events needs at least one event code\n"
            "numarill-cli: :quit takes no arguments\n");
  // The first 3 comes from the first :display, and 3.00 follows :format 1.
  EXPECT_EQ(r.out, "3\n3.00\n") << "a refused :quit does not stop";
}

TEST(Cli, InputsThatWouldBeDroppedAreUsageErrors) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  // Combinations in which some input would be silently ignored exit with 2 and print nothing to
  // standard output.
  const Row rows[] = {
      {"a SCRIPT with -e", {"-e", "1", "script"}, "a SCRIPT cannot be given with -e"},
      {"-e after a SCRIPT", {"script", "-e", "1"}, "a SCRIPT cannot be given with -e"},
      {"--print with a SCRIPT",
       {"--print", "a.tape", "extra"},
       "option --print takes no SCRIPT and no -e"},
      {"--print with -e",
       {"-e", "1", "--print", "a.tape"},
       "option --print takes no SCRIPT and no -e"},
      {"--about with a SCRIPT",
       {"--about", "program", "extra"},
       "option --about takes no SCRIPT and no -e"},
      {"--print with --about",
       {"--print", "a.tape", "--about"},
       "options --print and --about cannot be given together"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliRun r = cli(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "numarill-cli: " + row.message);
    EXPECT_EQ(r.out, "");
  }
}

TEST(Cli, BytesThatAreNotPrintableAreShownEscaped) {
  // Bytes that cannot be shown are printed as \xNN and a NUL as \0, while a valid multibyte
  // character is printed unchanged. A long command name is cut to 32 characters plus "...". In
  // :clip-text the escapes \r\n become a line break, while the raw escape byte is escaped only
  // when printed.
  const CliRun r = cli({"--quiet", "-e", "\x1b[A", "-e", "5 \xC3\xA9", "-e", "\xFF", "-e",
                        std::string(":display\0x", 10), "-e", ":" + std::string(100, 'a'), "-e",
                        ":clip-text x\x1by\\r\\n2", "-e", ":clipboard"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: unknown key '\\x1b' at position 1\n"
            "numarill-cli: unknown key '\xC3\xA9' at position 3\n"
            "numarill-cli: unknown key '\\xff' at position 1\n"
            "numarill-cli: unknown command :display\\0x (try :help)\n"
            "numarill-cli: unknown command :" +
                std::string(32, 'a') + "... (try :help)\n");
  EXPECT_EQ(r.out, "x\\x1by\n2\nprivate: none\n");
}

TEST(Cli, ByteOrderMarkStartingAScriptIsSkipped) {
  TempFolder dir;
  // The byte order mark is skipped whether the script comes from a file or from standard input.
  // The file also ends its lines with CRLF.
  writeText(dir.file("script.txt"),
            "\xEF\xBB\xBF"
            "5*5=\r\n:display\r\n");
  EXPECT_EQ(cli({"--quiet", dir.file("script.txt")}).out, "25\n");
  EXPECT_EQ(cli({"--quiet"}, "\xEF\xBB\xBF:display\n").out, "0\n");
}

TEST(Cli, InputEndingInsideALineEndsTheLineFirst) {
  // Ctrl-D in the middle of a typed line hands over the partial line and then
  // ends the input: the line runs on a line of its own, not after the prompt.
  std::istringstream in("5+");
  std::ostringstream out, err;
  // The true argument makes the run interactive, so a "0 > " prompt is printed first. The partial
  // line then runs on a line of its own, and the next prompt shows 5.
  EXPECT_EQ(runCli({}, in, out, err, true, RegionalSettings{}, kProgramFile), 0);
  EXPECT_EQ(out.str(), "0 > \n                       5 +\n5 > \n");
}

TEST(Cli, QuitStopsReading) {
  // Everything after :quit is ignored: 2 is never typed and :display never prints.
  const CliRun r = cli({"--quiet"}, "1\n:quit\n2\n:display\n");
  EXPECT_EQ(r.out, "");
}

// :rollback with no selection and + while changing a number are refused. [CE]7= still replaces the
// number, and the tape becomes 7 + 3 = 10.
TEST(Cli, EditingCommandsObeyEnabling) {
  const CliRun r =
      cli({"--quiet", "-e", "12+3=", "-e", ":rollback", "-e", ":select 0", "-e", ":change-number",
           "-e", "+", "-e", "[CE]7=", "-e", ":tape", "-e", ":undo", "-e", ":log"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: :rollback is not available now\n"
            "numarill-cli: + (add) is not available now\n");
  EXPECT_EQ(r.out, "7\t+\n3\t=\n10\tT\n1 2 13 3 40\n");
}

TEST(Cli, NotesDeleteLineAndInsertLine) {
  const CliRun r = cli({"-e", "10+20+30=",    "-e", ":select 1",    "-e", ":note  second term ",
                        "-e", ":select 0",    "-e", ":note rent",   "-e", ":note",
                        "-e", ":note rent",   "-e", ":tape",        "-e", ":select 1",
                        "-e", ":delete-line", "-e", ":tape",        "-e", ":undo",
                        "-e", ":select 2",    "-e", ":insert-line", "-e", ":state",
                        "-e", "5+",           "-e", ":tape",        "-e", ":log"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "                      10 +\n"
            "                      20 +\n"
            "                      30 =\n"
            "                      60 T\n"
            "                      20 +  second term\n"
            "                      10 +  rent\n"
            "                      10 +  (no note)\n"
            "                      10 +  rent\n"
            "10\t+\trent\n20\t+\tsecond term\n30\t=\n60\tT\n"
            "-- tape cut back to 1 line\n"
            "                      30 =\n"
            "                      40 T\n"
            "10\t+\trent\n30\t=\n40\tT\n"
            "-- tape cut back to 1 line\n"
            "                      20 +\n"
            "                      30 =\n"
            "                      60 T\n"
            "state: 0\npending: 13\nmemory: 0\nmode: insert-line\ncurrent: 2\n"
            "-- tape cut back to 2 lines\n"
            "                       5 +\n"
            "                      30 =\n"
            "                      65 T\n"
            "10\t+\trent\n20\t+\tsecond term\n5\t+\n30\t=\n65\tT\n"
            "1 0 13 2 0 13 5 13 3 0 40\n");
}

// :paste pastes as the options say; numbers that would be typed as one get a
// warning naming their count and the option that adds them; a table is refused.
TEST(Cli, PasteWarnsOfNumbersTypedAsOne) {
  struct Row {
    const char* name;
    std::string clip;
    std::string options;
    std::string out;
    std::string err;
    int status = 0;
  };
  const std::string warning =
      "numarill-cli: warning: the clipboard holds 3 numbers, pasted as one number; "
      "\":paste-options 1 0\" (+ after each number) adds them up\n";
  // With the options "0 0" the three numbers run together as 123456 and the warning names their
  // count. With "2 0" only the last number, 56, remains on display. A table is refused with status
  // 1 and the display stays at 0.
  const Row rows[] = {
      {"a column", "12\\n34\\n56", "0 0", "123456\n", warning},
      {"carriage returns and line feeds", "12\\r\\n34\\r\\n56", "0 0", "123456\n", warning},
      {"after each line", "12\\n34\\n56", "2 0", "56\n", ""},
      {"one number", "1,250.00", "0 0", "1250.00\n", ""},
      {"a table", "2024-03-01\\tPaper\\t3.10\\n2024-03-02\\tInk\\t9.99", "2 0", "0\n",
       "numarill-cli: The clipboard holds a table: line 1 holds several numbers. Copy only the "
       "column of the amounts, without a total, and paste again\n",
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliRun r =
        cli({"--quiet", "--decimal", ".", "--thousands", ",", "-e", ":clip-text " + row.clip, "-e",
             ":paste-options " + row.options, "-e", ":paste", "-e", ":display"});
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, row.err);
  }
}

// The examples of operator runs that hold a refused key or a code without a
// key, through the terminal's commands, and a save and open of the result.
TEST(Cli, OperatorRunsWithKeysThatChangedNothing) {
  const TempFolder folder;
  const std::string file = folder.file("run.tape");
  struct Row {
    const char* name;
    std::vector<std::string> lines;
    std::string tape;
  };
  // Each row's tape is printed, saved, replaced by a new tape, opened and printed again. The
  // output must be the same tape twice.
  const Row rows[] = {
      {"change operator",
       {"@-3=", ":select 0", ":insert-line", "5+", ":select 0", ":change-operator", "*"},
       "5\t*\n3\t=\n15\tT\n"},
      {"insert line",
       {"@-3=", ":select 0", ":insert-line", "5+", ":select 1", ":insert-line", "7+"},
       "5\t-\n7\t+\n3\t=\n1\tT\n"},
      {"delete line",
       {"@-3+4=", ":select 0", ":insert-line", "5+", ":select 1", ":delete-line"},
       "5\t-\n4\t=\n1\tT\n"},
      {"a code without a key",
       {":events 10 16 14", "C", ":select 0", ":change-operator", "-"},
       "0\t-\n0\tCA\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args{"--quiet"};
    for (const std::string& line : row.lines) {
      args.push_back("-e");
      args.push_back(line);
    }
    for (const char* line : {":tape", ":save ", ":new", ":open ", ":tape"}) {
      args.push_back("-e");
      // The lines ending in a space, :save and :open, get the tape file's path appended.
      args.push_back(std::string(line) + (std::string(line).back() == ' ' ? file : ""));
    }
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.tape + row.tape) << "the tape, and the same after a save and open";
  }
}

TEST(Cli, NoteDeleteAndInsertAreRefusedWhenDisabled) {
  // :note before any line, :delete-line and :insert-line on the last line, a note holding a tab,
  // and "=" while inserting are all refused. The log shows that only 1+2= was fed.
  const CliRun r = cli({"--quiet",
                        "-e",
                        ":note x",
                        "-e",
                        "1+2=",
                        "-e",
                        ":select 2",
                        "-e",
                        ":delete-line",
                        "-e",
                        ":insert-line",
                        "-e",
                        ":select 0",
                        "-e",
                        ":note a\tb",
                        "-e",
                        ":insert-line",
                        "-e",
                        ":note y",
                        "-e",
                        ":key Esc",
                        "-e",
                        ":insert-line",
                        "-e",
                        "7",
                        "-e",
                        "=",
                        "-e",
                        "c",
                        "-e",
                        ":log"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "numarill-cli: :note is not available now\n"
            "numarill-cli: :delete-line is not available now\n"
            "numarill-cli: :insert-line is not available now\n"
            "numarill-cli: A note cannot hold tabs, line breaks or other control characters\n"
            "numarill-cli: :note is not available now\n"
            "numarill-cli: = (equal) is not available now\n");
  EXPECT_EQ(r.out, "1 13 2 40\n");
}

TEST(Cli, RefusedKeysAreNamedAsTyped) {
  // Each refused input is named as it was typed: a key with its description, [MS] by its bracket
  // name, a raw code as "event 100", and a digit while changing an operator.
  const CliRun r = cli({"--quiet",          "-e", "12+3=", "-e", ":select 0", "-e",
                        ":change-number",   "-e", "@",     "-e", "[MS]",      "-e",
                        ":events 100",      "-e", "=",     "-e", ":select 0", "-e",
                        ":change-operator", "-e", "7"});
  EXPECT_EQ(r.err,
            "numarill-cli: @ (square root) is not available now\n"
            "numarill-cli: [MS] (store in memory) is not available now\n"
            "numarill-cli: event 100 is not available now\n"
            "numarill-cli: 7 is not available now\n");
}

TEST(Cli, SelectChecksLineNumbers) {
  const CliRun r =
      cli({"--quiet", "-e", "1+2=", "-e", ":select 3", "-e", ":select 1 0", "-e", ":state"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("current: 1\n"), std::string::npos);
  EXPECT_EQ(r.err, "numarill-cli: no tape line 3 (the tape has 3 lines)\n");
}

TEST(Cli, ScriptFile) {
  const TempFolder folder;
  // The script file ends its lines with CRLF and still runs. A script path that cannot be opened
  // gives status 1, not the usage status 2.
  writeText(folder / "script.txt", "5*5=\r\n:display\r\n");
  const CliRun r = cli({"--quiet", folder.file("script.txt")});
  EXPECT_EQ(r.out, "25\n");
  EXPECT_EQ(cli({"/nonexistent/script"}).status, 1);
}

TEST(Cli, ScriptThatCannotBeReadFailsWithTheReason) {
  TempFolder dir;
  const std::string missing = dir.file("missing.txt");
  // A folder given as the script fails with the system's reason, in the same message form as a
  // missing file.
  const CliRun folder = cli({dir.path().string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err,
            "numarill-cli: Cannot open file \"" + dir.path().string() + "\". Is a directory\n");
  const CliRun absent = cli({missing});
  EXPECT_EQ(absent.status, 1);
  EXPECT_EQ(absent.err,
            "numarill-cli: Cannot open file \"" + missing + "\". No such file or directory\n");
}

// A stream whose every write fails, as on a full disk.
class FullStream : public std::ostream {
 public:
  // No buffer area is set, so every character goes to overflow, which reports failure. The first
  // write therefore sets the stream's error state.
  FullStream() : std::ostream(&m_buffer) {}

 private:
  struct FullBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  } m_buffer;
};

TEST(Cli, AFailedWriteToStandardOutputIsAnError) {
  TempFolder dir;
  // The tape file is built from a header and event bytes, so the --print row has a file to print.
  writeText(dir.file("a.tape"), "tape*" + byteString({1, 13, 2, 40}));
  // Each row writes to standard output by a different path: printing a tape file, :tape, :display
  // and --help. Every one of them must end with status 1 and the same message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--print", dir.file("a.tape")},
        {"-e", "1+2=", "-e", ":tape"},
        {"--quiet", "-e", ":display"},
        {"--help"}}) {
    std::istringstream in;
    FullStream out;
    std::ostringstream err;
    EXPECT_EQ(runCli(args, in, out, err, false, RegionalSettings{}, kProgramFile), 1) << args[0];
    EXPECT_EQ(err.str(), "numarill-cli: Cannot write to standard output\n") << args[0];
  }
}

TEST(Cli, BuiltProgramReportsAFullDisk) {
  TempFolder dir;
  writeText(dir.file("a.tape"), "tape*" + byteString({1, 13, 2, 40}));
  // Writes to /dev/full always fail for lack of space. Standard error goes to a file so the built
  // program's message can be read back.
  const std::string command = std::string(NUMARILL_CLI_PATH) + " --print " + dir.file("a.tape") +
                              " 2>" + dir.file("err") + " >/dev/full";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_EQ(readText(dir.file("err")), "numarill-cli: Cannot write to standard output\n");
}

TEST(Cli, BuiltProgramRuns) {
  // 9@+1= takes the square root of 9 and adds 1, so the display shows 4.
  const std::string command = std::string(NUMARILL_CLI_PATH) + " --quiet -e '9@+1=' -e :display";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[64] = {};
  // At most 63 bytes are read, which is enough for the expected "4\n"; n marks how many bytes
  // arrived.
  const std::size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(std::string(buffer, n), "4\n");
}

}  // namespace
