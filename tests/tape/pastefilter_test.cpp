// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/pastefilter.h"

#include <gtest/gtest.h>

namespace {

// filterPasteText keeps the typeable parts of pasted text and adds an operator where a number or a
// line ends. The where code means 0 nothing, 1 after each number and 2 after each line. The what
// code means 0 plus, 1 times, 2 minus and 3 divide. A code outside these ranges acts as 0.
TEST(FilterPasteText, Table) {
  struct Row {
    const char* name;
    std::string text;
    int where;
    int what;
    std::string result;
    // The separators default to "." and ",", so most rows give only the text, the where and what
    // codes, and the result.
    std::string decimal = ".";
    std::string thousands = ",";
  };
  // The lines end in CR LF, yet the result has no "+" at the end: an operator after the last line
  // end is dropped.
  const std::string lines = "12\r\n34\r\n56\r\n";
  // An e is kept only after a digit or a decimal separator and before a digit or before a sign
  // with a digit after it. So "2E+5" stays, while "12e", "3eggs" and "re5" lose the e. In "5e-"
  // the minus stays but the e goes. CR LF counts as one line end, but LF CR counts as two, so
  // "1\n\r2" gives "1++2".
  const Row rows[] = {
      {"lines, operator after each line", lines, 2, 0, "12+34+56"},
      {"lines, no additions join the digits", lines, 0, 0, "123456"},
      {"lines, operator after each number", lines, 1, 0, "12+34+56"},
      {"spaces, after each line", "12 34 56", 2, 0, "123456"},
      {"spaces, after each number", "12 34 56", 1, 0, "12+34+56"},
      {"line feeds end lines", "12\n34\n56", 2, 0, "12+34+56"},
      {"lone carriage returns end lines", "12\r34\r56\r", 2, 0, "12+34+56"},
      {"mixed line ends, one operator each", "1\r\n2\n3\r4", 2, 0, "1+2+3+4"},
      {"CR LF is one line end, LF CR two", "1\n\r2", 2, 0, "1++2"},
      {"spreadsheet column with line feeds", "1,250.00\n380.50\n99.99\n", 2, 0,
       "1250.00+380.50+99.99"},
      {"line feeds end numbers", "12\n34", 1, 0, "12+34"},
      {"line feeds, no additions join the digits", "12\n34", 0, 0, "1234"},
      {"blank line of line feeds adds two operators", "12\n\n34", 2, 0, "12++34"},
      {"multiply after each line", "1\r\n2", 2, 1, "1*2"},
      {"subtract after each line", "1\r\n2", 2, 2, "1-2"},
      {"divide after each number", "1 2", 1, 3, "1/2"},
      {"operator typed between spaces", "12 - 3", 1, 0, "12+-+3"},
      {"runs of blanks are one number end", "1 \t\r\n 2", 1, 0, "1+2"},
      {"blank line adds two operators", "12\r\n\r\n34", 2, 0, "12++34"},
      {"exponent survives", "1.5E-3", 0, 0, "1.5E-3"},
      {"thousands separators vanish", "1,234,567.5", 0, 0, "1234567.5"},
      {"comma decimal, point thousands", "1.234,5", 0, 0, "1234,5", ",", "."},
      {"narrow no-break space thousands",
       "1\xE2\x80\xAF"
       "234,5",
       0, 0, "1234,5", ",", "\xE2\x80\xAF"},
      {"decimal separator of two bytes",
       "1\xD9\xAB"
       "5 2",
       1, 0,
       "1\xD9\xAB"
       "5+2",
       "\xD9\xAB", ""},
      {"other characters are blanks", "Total: $1,000.00 (approx)", 1, 1, "1000.00"},
      {"currency sign of three bytes", "12\xE2\x82\xAC 3", 1, 0, "12+3"},
      {"only blanks", " \t\r\n ", 1, 0, ""},
      {"nothing typeable", "abc", 2, 0, ""},
      {"empty", "", 0, 0, ""},
      {"control characters are trimmed", "\x01 12 \x7F", 1, 0, "12"},
      {"where out of range counts as none", "1 2", 7, 0, "12"},
      {"negative where counts as none", "1 2", -1, 0, "12"},
      {"what out of range counts as add", "1 2", 1, 9, "1+2"},
      {"negative what counts as add", "1\r2", 2, -3, "1+2"},
      {"e of a word is skipped", "Office 12", 0, 0, "12"},
      {"e of a word between numbers", "2024-03-01\tOffice supplies\t584.93", 2, 0,
       "2024-03-01584.93"},
      {"e between digits", "2e5", 0, 0, "2e5"},
      {"e before a sign and a digit", "2E+5", 0, 0, "2E+5"},
      {"e after the decimal separator", "1.e5", 0, 0, "1.e5"},
      {"e after a two-byte decimal separator",
       "1\xD9\xAB"
       "e5",
       0, 0,
       "1\xD9\xAB"
       "e5",
       "\xD9\xAB", ""},
      {"e at a number's end", "12e", 0, 0, "12"},
      {"e before a letter", "3eggs", 0, 0, "3"},
      {"e after a letter, before digits", "re5", 0, 0, "5"},
      {"e before a sign without a digit", "5e-", 0, 0, "5-"},
      {"e before a blank", "5 e 3", 1, 0, "5+3"},
      {"accented letters are words", "Caf\xC3\xA9 12", 1, 0, "12"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The raw codes, including those out of range, are cast straight to the option enums.
    // filterPasteText itself must therefore treat unknown values as the first choice.
    const PasteOptions options{PasteAddWhere(row.where), PasteAddWhat(row.what)};
    EXPECT_EQ(filterPasteText(row.text, options, row.decimal, row.thousands), row.result);
  }
}

// What a text holds: its numbers, whether pasting without additions asks, what
// "Add them" types, and the tables that are refused.
TEST(ReadPasteText, Table) {
  // numbers is the count of numbers found. typed is the text pasted with the row's where code.
  // addedUp is the text pasted if the user chooses "Add them", and it is empty where no question
  // is asked.
  struct Row {
    const char* name;
    std::string text;
    int where;
    int numbers;
    bool asks;
    std::string typed;
    std::string addedUp;
    int refusedLine = 0;  // the line a refusal names; 0: none
  };
  // With where 0 the column's numbers run together in typed. addedUp puts a "+" after each line
  // but the last.
  const std::string column = "1,250.00\n380.50\n99.99\n";
  const Row rows[] = {
      {"column with line feeds", column, 0, 3, true, "1250.00380.5099.99", "1250.00+380.50+99.99"},
      {"column with CR LF", "12\r\n34\r\n56\r\n", 0, 3, true, "123456", "12+34+56"},
      {"column with CR", "12\r34\r56\r", 0, 3, true, "123456", "12+34+56"},
      {"column after each line", column, 2, 3, false, "1250.00+380.50+99.99", ""},
      {"column after each number", column, 1, 3, false, "1250.00+380.50+99.99", ""},
      {"header row", "Amount\n12\n34", 0, 2, true, "1234", "12+34"},
      {"blanks between numbers", "12 34\t56", 0, 3, true, "123456", "12+34+56"},
      {"words between numbers", "12 Paper 34", 0, 2, true, "1234", "12+34"},
      {"a blank before an operator joins nothing", "12 + 34", 0, 2, false, "12+34", ""},
      {"operators stay, joins add", "5 - 3 4", 0, 3, true, "5-34", "5-3+4"},
      {"exponent is part of its number", "1.5E-3\n2", 0, 2, true, "1.5E-32", "1.5E-3+2"},
      {"single number with separators", "1,250.00", 0, 1, false, "1250.00", ""},
      {"words with e", "Fee: 12.50 (see receipt)", 0, 1, false, "12.50", ""},
      {"nothing typeable", "Date\tDescription", 0, 0, false, "", ""},
      {"SUM row", "584.93\n3.10\nSUM 588.03\n", 0, 3, false, "584.933.10588.03", "", 3},
      {"SUM row after each line", "584.93\n3.10\nSUM\t588.03", 2, 3, false, "584.93+3.10+588.03",
       "", 3},
      {"rows of several columns", "2024-03-01\tPaper\t3.10\n2024-03-02\tInk\t9.99", 2, 8, false,
       "2024-03-013.10+2024-03-029.99", "", 1},
      {"a header, then rows", "Date Amount\n3 4\n5", 1, 3, false, "3+4+5", "", 2},
      {"one row of a table is one line: it asks", "2024-03-01\tPaper\t3.10", 0, 4, true,
       "2024-03-013.10", "2024-03-01+3.10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row uses PasteAddWhat::Add with "." and ",", so only the where code varies between
    // rows.
    const PastedText pasted =
        readPasteText(row.text, {PasteAddWhere(row.where), PasteAddWhat::Add}, ".", ",");
    EXPECT_EQ(pasted.numbers, row.numbers);
    EXPECT_EQ(pasted.typed, row.typed);
    if (row.refusedLine == 0) {
      EXPECT_EQ(pasted.refusal, "");
      EXPECT_EQ(pasted.asks, row.asks);
      EXPECT_EQ(pasted.addedUp, row.addedUp);
    } else {
      // Only the words "line N holds" are matched, not the whole message. A refused text must
      // never ask.
      EXPECT_NE(pasted.refusal.find("line " + std::to_string(row.refusedLine) + " holds"),
                std::string::npos)
          << pasted.refusal;
      EXPECT_FALSE(pasted.asks);
    }
  }
  // The question puts the number count into its text, with a plus after each line as the offered
  // addition.
  EXPECT_EQ(pasteQuestionText(3),
            "The clipboard holds 3 numbers. Add them up (+ after each line), paste them as one "
            "number, or cancel?");
}

// Each line gives "1234.5", six characters, and one "+" after the number. The last "+" is dropped,
// so the result is 100000 * 7 - 1 characters long.
TEST(FilterPasteText, LargeTextStaysLinear) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "1234.5     \r\n";
  const std::string result =
      filterPasteText(text, {PasteAddWhere::AfterNumber, PasteAddWhat::Add}, ".", ",");
  EXPECT_EQ(result.size(), 100000u * 7 - 1);
}

}  // namespace
