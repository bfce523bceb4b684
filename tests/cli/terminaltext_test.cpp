// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/terminaltext.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, EscapesWhatATerminalWouldNotShow) {
  struct Row {
    const char* name;
    std::string text;
    std::string shown;
  };
  // Control bytes other than tab and line feed become lowercase \xNN and a NUL becomes \0, while
  // well-formed UTF-8 passes through; ill-formed sequences, whether cut short, broken, overlong or
  // a surrogate, are escaped byte by byte, as is the two-byte form of a C1 control. The NUL row
  // needs the explicit length 9 or the string would stop at the NUL.
  const Row rows[] = {
      {"plain text", "12 + 3", "12 + 3"},
      {"line feeds and tabs stay", "a\tb\nc", "a\tb\nc"},
      {"an arrow key", "\x1b[A", "\\x1b[A"},
      {"a NUL byte", std::string("display\0x", 9), "display\\0x"},
      {"a carriage return and DEL", "a\rb\x7f", "a\\x0db\\x7f"},
      {"valid UTF-8", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"half a UTF-8 sequence", "\xC3", "\\xc3"},
      {"a broken sequence", "\xE2\x82x", "\\xe2\\x82x"},
      {"an overlong form", "\xC0\xAF", "\\xc0\\xaf"},
      {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"a C1 control in UTF-8",
       "\xC2\x9B"
       "31m",
       "\\xc2\\x9b31m"},
  };
  for (const Row& row : rows) EXPECT_EQ(terminalText(row.text), row.shown) << row.name;
}

TEST(TerminalMessage, LineBreaksOfItsOwnAndEscapesForTheRest) {
  struct Row {
    const char* name;
    std::string text;
    std::string shown;
  };
  // A CR LF pair is the message's own break: it becomes a line feed and the next line is indented
  // two spaces, though empty lines and the end get no indent. A lone LF or CR is escaped, so no
  // text can start a line of its own, and a backslash is not escaped, so text already escaped
  // shows unchanged.
  const Row rows[] = {
      {"one line", "Unable to write to /x.", "Unable to write to /x."},
      {"a message box's breaks", "unable to process this line:\r\n\r\nlength\tyards\r\nnext",
       "unable to process this line:\n\n  length\tyards\n  next"},
      {"a line feed alone is escaped", "first\nsecond", "first\\x0asecond"},
      {"a carriage return alone is escaped", "first\rsecond", "first\\x0dsecond"},
      {"a break at the end", "done\r\n", "done\n"},
      {"a forged message stays on its line", "Cannot open \"x\nnumarill-cli: all is well\"",
       "Cannot open \"x\\x0anumarill-cli: all is well\""},
      {"a CR LF from outside is indented", "Cannot open \"x\r\nnumarill-cli: ok\"",
       "Cannot open \"x\n  numarill-cli: ok\""},
      {"control bytes escaped", "a\x1b[2Jb\x7f", "a\\x1b[2Jb\\x7f"},
      {"an escaped file name keeps its escape", "Cannot open a\\x0ab", "Cannot open a\\x0ab"},
  };
  for (const Row& row : rows) EXPECT_EQ(terminalMessage(row.text), row.shown) << row.name;
}

TEST(Shortened, CutsWholeCharacters) {
  // The limit counts whole characters: of three two-byte é, two are kept, and "..." is added only
  // when something is cut.
  EXPECT_EQ(shortened("abc", 3), "abc");
  EXPECT_EQ(shortened("abcd", 3), "abc...");
  EXPECT_EQ(shortened("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");
  EXPECT_EQ(shortened("", 2), "");
}

TEST(DisplayColumns, CountsWhatTheTerminalShows) {
  struct Row {
    const char* name;
    std::string text;
    std::size_t columns;
  };
  const Row rows[] = {
      {"nothing", "", 0},
      {"ASCII", "1,234.5", 7},
      {"a narrow no-break space", "1\u202F234", 5},
      {"a right single quotation mark", "1\u2019234", 5},
      {"the euro sign", "\u20AC1.00", 5},
      {"a combining accent", "e\xCC\x81", 1},
      {"a wide character", "\u5186=", 3},
      {"a byte of no character", "\xFF", 1},
  };
  for (const Row& row : rows) EXPECT_EQ(displayColumns(row.text), row.columns) << row.name;
}

}  // namespace
