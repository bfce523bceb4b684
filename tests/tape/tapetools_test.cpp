// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of working on a long tape: finding lines, the sum of the selected
// lines and the CSV export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calcevent.h"
#include "engine/calcstate.h"
#include "tape/selectionsum.h"
#include "tape/tapecsv.h"
#include "tape/tapelist.h"
#include "tape/tapesearch.h"

namespace {

using namespace CalcEvent;

// One tape line for fill: the note defaults to none and the state to csEntry.
struct Line {
  Extended value;
  TCalcEvent op;
  const char* note = "";
  std::int32_t state = csEntry;
};

// Each line starts from a Reset state and then gets its operator and state. appendLineOf receives
// the value and tape.count(), the index the new line will take. A non-empty note goes on the line
// just added.
void fill(TapeList& tape, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    TCalcState state;
    state.Reset();
    state.LineOp = line.op;
    state.State = line.state;
    tape.appendLineOf(state, line.value, tape.count());
    if (*line.note) tape.setNote(tape.count() - 1, line.note);
  }
}

// The defaults give a point for decimals and a comma for thousands.
EngineContext contextOf(DisplayMode mode, const char* decimal = ".", const char* thousands = ",") {
  EngineContext context;
  context.fixFloat = mode;
  context.regional.decimalSeparator = decimal;
  context.regional.thousandsSeparator = thousands;
  return context;
}

TEST(TapeSearch, MatchesNumbersAsShownOrTypedOperatorsAndNotes) {
  const EngineContext fixed2 = contextOf(DisplayMode::Fixed2);
  const EngineContext german = contextOf(DisplayMode::Fixed2, ",", ".");
  const EngineContext currency = contextOf(DisplayMode::Currency);
  const EngineContext floating = contextOf(DisplayMode::Float);
  struct Row {
    const char* name;
    const char* text;
    Line line;
    const EngineContext& context;
    bool matches;
  };
  // A number matches as displayed or typed without grouping, after rounding as displayed: under
  // two decimals 1250.004 matches 1250, but 1250.006 does not. Operators must match whole,
  // ignoring case. Notes match any part, ignoring case. Blanks around the text are dropped, and
  // blank text matches nothing.
  const Row rows[] = {
      {"typed without separators", "1250", {1250, Add}, fixed2, true},
      {"as shown", "1,250.00", {1250, Add}, fixed2, true},
      {"shown rounded", "1250", {1250.004L, Add}, fixed2, true},
      {"rounded away", "1250", {1250.006L, Add}, fixed2, false},
      {"regional separators", "1.250,00", {1250, Add}, german, true},
      {"regional typed", "1250,5", {1250.5L, Add}, german, true},
      {"currency as shown", "$1,250.00", {1250, Add}, currency, true},
      {"negative currency in parentheses", "($12.50)", {-12.5L, Subtract}, currency, true},
      {"negative typed", "-12.5", {-12.5L, Subtract}, currency, true},
      {"sign matters", "12.5", {-12.5L, Subtract}, currency, false},
      {"another number", "125", {1250, Add}, fixed2, false},
      {"float shows every digit", "0.1", {0.1L, Add}, floating, true},
      {"total operator", "T", {60, Total}, fixed2, true},
      {"operator ignores case", "err", {0, Error}, fixed2, true},
      {"operator is whole", "E", {0, Error}, fixed2, false},
      {"note part ignoring case", "RENT", {10, Add, "March rent"}, fixed2, true},
      {"note in Unicode", "ÜBERWEISUNG", {10, Add, "Überweisung Miete"}, fixed2, true},
      {"note in Cyrillic", "аренда", {10, Add, "АРЕНДА"}, fixed2, true},
      {"number in a note", "4711", {10, Add, "invoice 4711"}, fixed2, true},
      {"blanks around the text", "  rent ", {10, Add, "rent"}, fixed2, true},
      {"no match", "coffee", {10, Add, "rent"}, fixed2, false},
      {"empty text finds nothing", "  ", {0, Add}, fixed2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TapeList tape;
    fill(tape, {row.line});
    // The search is built from the regional settings alone, while matches also receives the full
    // context for the display format.
    const TapeSearch search(row.text, row.context.regional);
    EXPECT_EQ(search.matches(tape.line(0), tape.note(0), row.context), row.matches);
  }
}

TEST(TapeSearch, FindsTheNextOrPreviousLineGoingRoundTheEnd) {
  TapeList tape;
  fill(tape, {{5, Add}, {7, Add}, {5, Add, "again"}, {17, Total}});
  const EngineContext context = contextOf(DisplayMode::Float);
  const TapeSearch five("5", context.regional);
  struct Row {
    const char* name;
    int from;
    FindDirection direction;
    std::optional<FoundLine> found;
  };
  const Row rows[] = {
      {"next from nothing", -1, FindDirection::Next, FoundLine{0, false}},
      {"previous from nothing", -1, FindDirection::Previous, FoundLine{2, false}},
      {"next after a match", 0, FindDirection::Next, FoundLine{2, false}},
      {"next wraps to the top", 2, FindDirection::Next, FoundLine{0, true}},
      {"previous wraps to the bottom", 0, FindDirection::Previous, FoundLine{2, true}},
      {"previous before a match", 3, FindDirection::Previous, FoundLine{2, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(findTapeLine(tape, context, five, row.from, row.direction), row.found);
  }
  EXPECT_EQ(findTapeLine(tape, context, TapeSearch("17", context.regional), 3, FindDirection::Next),
            (FoundLine{3, true}))
      << "the line searched from comes last";
  // No line holds 9, so the search gives no line at all.
  EXPECT_EQ(findTapeLine(tape, context, TapeSearch("9", context.regional), 0, FindDirection::Next),
            std::nullopt);
}

TEST(SelectionSum, SumsAndAveragesTheSelectedLines) {
  const EngineContext fixed2 = contextOf(DisplayMode::Fixed2);
  struct Row {
    const char* name;
    std::vector<Line> lines;
    std::vector<int> selected;
    std::string text;  // "" while there is no sum
  };
  // There is no sum for fewer than two selected lines. Totals count as lines. Error lines are
  // counted but left out of the numbers: with 10, an error and 20, the sum is 30 and the average
  // 15, taken over the two numbers.
  const Row rows[] = {
      {"nothing selected", {{1, Add}, {2, Add}}, {}, ""},
      {"one line", {{1, Add}, {2, Add}}, {1}, ""},
      {"two lines", {{10, Add}, {20.5L, Add}}, {0, 1}, "2 lines: sum 30.50, average 15.25"},
      {"totals count",
       {{10, Add}, {20, Add}, {30, Total}},
       {0, 1, 2},
       "3 lines: sum 60.00, average 20.00"},
      {"negative numbers", {{10, Add}, {-4, Subtract}}, {0, 1}, "2 lines: sum 6.00, average 3.00"},
      {"error lines left out",
       {{10, Add}, {0, Error}, {20, Add}},
       {0, 1, 2},
       "3 lines: sum 30.00, average 15.00; 1 error line left out"},
      {"only errors", {{0, Error}, {0, Error}}, {0, 1}, "2 lines: no numbers"},
      {"grouped in the display format",
       {{1000000, Add}, {234567.891L, Add}},
       {0, 1},
       "2 lines: sum 1,234,567.89, average 617,283.95"},
      {"too large",
       {{1e4900L, Add}, {1e4932L, Add}, {1e4932L, Add}},
       {0, 1, 2},
       "3 lines: sum out of range"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TapeList tape;
    fill(tape, row.lines);
    // Selection is built one line at a time, so selectionSum sees exactly the listed indexes.
    for (int index : row.selected) tape.selectLine(index);
    const std::optional<SelectionSum> sum = selectionSum(tape);
    EXPECT_EQ(sum ? selectionSumText(*sum, fixed2) : std::string(), row.text);
  }
}

TEST(TapeCsv, FieldsAreQuotedAsRfc4180Says) {
  struct Row {
    const char* text;
    char separator;
    const char* field;
  };
  // A field is quoted when it holds the separator, a quote, a line feed, or blanks at its ends,
  // and inner quotes are doubled; 1,250.00 needs no quotes under a semicolon.
  const Row rows[] = {
      {"plain", ',', "plain"},
      {"1,250.00", ',', "\"1,250.00\""},
      {"1,250.00", ';', "1,250.00"},
      {"a;b", ';', "\"a;b\""},
      {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
      {"two\nlines", ',', "\"two\nlines\""},
      {" padded ", ',', "\" padded \""},
      {"", ',', ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(csvField(row.text, row.separator), row.field);
  }
}

TEST(TapeCsv, OneRowPerLineWithEachKind) {
  TapeList tape;
  fill(tape, {{1250, Add, "rent, \"March\""},
              {-30.5L, Subtract},
              {1219.5L, Total, "", csResult},
              {0, Error, "", csError},
              {5, MemoryAdd},
              {4, SquareRoot, "", csComputed},
              {0, ClearAll},
              {2, Equals, "", csResult}});
  // Each row holds the line number counted from 1, the number as displayed, a machine form with a
  // point and no grouping, the operator, a kind drawn from operator and state, and the note. Rows
  // end in CRLF.
  EXPECT_EQ(tapeCsv(tape, contextOf(DisplayMode::Fixed2)),
            "Line,Number,Value,Operator,Kind,Note\r\n"
            "1,\"1,250.00\",1250.00,+,entry,\"rent, \"\"March\"\"\"\r\n"
            "2,-30.50,-30.50,-,entry,\r\n"
            "3,\"1,219.50\",1219.50,T,total,\r\n"
            "4,0.00,0.00,ERR,error,\r\n"
            "5,5.00,5.00,M+,memory,\r\n"
            "6,4.00,4.00,sqrt,function,\r\n"
            "7,0.00,0.00,CA,clear,\r\n"
            "8,2.00,2.00,=,result,\r\n");
  // A decimal comma takes the semicolon; the machine form keeps its point.
  EngineContext german = contextOf(DisplayMode::Currency, ",", ".");
  german.regional.currencySymbol = "\u20AC";
  german.regional.positiveCurrencyPattern = 3;
  german.regional.negativeCurrencyPattern = 8;
  // csvSeparator chooses the separator from the regional settings. The Value column still reads
  // 1250.00 in currency mode, while Number follows the currency pattern.
  EXPECT_EQ(csvRow(tape, 0, german, csvSeparator(german.regional)),
            "1;1.250,00 \u20AC;1250.00;+;entry;\"rent, \"\"March\"\"\"\r\n");
  EXPECT_EQ(csvRow(tape, 1, german, csvSeparator(german.regional)),
            "2;-30,50 \u20AC;-30.50;-;entry;\r\n");
  EXPECT_EQ(csvHeader(';'), "Line;Number;Value;Operator;Kind;Note\r\n");
}

TEST(TapeCsv, MachineFormKeepsTheDigitsTheFormatShows) {
  struct Row {
    Extended value;
    DisplayMode mode;
    const char* text;
  };
  // machineNumber rounds to the digits the mode shows, so 1234567.125 becomes 1234567.13 under
  // Fixed2. It keeps trailing zeros, drops the currency symbol and grouping, and in Float mode
  // writes 1e30 with an exponent.
  const Row rows[] = {
      {1234567.125L, DisplayMode::Float, "1234567.125"},
      {1234567.125L, DisplayMode::Fixed2, "1234567.13"},
      {-0.5L, DisplayMode::Fixed3, "-0.500"},
      {-1250, DisplayMode::Currency, "-1250.00"},
      {1e30L, DisplayMode::Float, "1e+30"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(machineNumber(row.value, row.mode), row.text);
  }
}

}  // namespace
