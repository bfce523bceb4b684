#include "tape/pastefilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterPasteText, Table) {
  struct Row {
    const char* name;
    std::string text;
    int where;
    int what;
    std::string result;
    std::string decimal = ".";
    std::string thousands = ",";
  };
  const std::string lines = "12\r\n34\r\n56\r\n";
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
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PasteOptions options{PasteAddWhere(row.where), PasteAddWhat(row.what)};
    EXPECT_EQ(filterPasteText(row.text, options, row.decimal, row.thousands), row.result);
  }
}

TEST(FilterPasteText, LargeTextStaysLinear) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "1234.5     \r\n";
  const std::string result =
      filterPasteText(text, {PasteAddWhere::AfterNumber, PasteAddWhat::Add}, ".", ",");
  EXPECT_EQ(result.size(), 100000u * 7 - 1);
}

}  // namespace
