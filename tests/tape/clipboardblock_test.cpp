// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/clipboardblock.h"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<TCalcEvent>;
using Block = std::vector<std::uint8_t>;

// TextToEvents turns text into calculator events with the given decimal separator. The rows show
// the codes it uses: 53 for the decimal point, 43 for the exponent letter, 20 for a sign change,
// 13 and 12 for plus and minus, 11 for times, 10 for divide, 14 for power and 40 for equals. For
// example, "1,234.5" with "." keeps 1 2 3 4, skips the comma and gives {1, 2, 3, 4, 53, 5}.
TEST(TextToEvents, Table) {
  struct Row {
    const char* name;
    std::string text;
    std::string separator;
    Events events;
  };
  // A sign counts as a sign change only at the start. In "--5" the first minus gives 20 and the
  // second is the subtract operator 12. An opening parenthesis also gives 20, and the closing one
  // adds nothing. A plus sign at the start or after an exponent adds nothing.
  const Row rows[] = {
      {"empty", "", ".", {}},
      {"digits", "0123456789", ".", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"decimal point", "1.5", ".", {1, 53, 5}},
      {"comma as decimal separator", "1,5", ",", {1, 53, 5}},
      {"other separator is skipped", "1.5", ",", {1, 5}},
      {"thousands separators are skipped", "1,234.5", ".", {1, 2, 3, 4, 53, 5}},
      {"separator of two bytes",
       "1\xD9\xAB"
       "5",
       "\xD9\xAB",
       {1, 53, 5}},
      {"negative exponent", "1.5E-3", ".", {1, 53, 5, 43, 20, 3}},
      {"plus after exponent adds nothing", "1.2e+20", ".", {1, 53, 2, 43, 2, 0}},
      {"leading minus is a sign change", "-12", ".", {20, 1, 2}},
      {"leading plus adds nothing", "+12", ".", {1, 2}},
      {"inner signs are operators", "1+2-3", ".", {1, 13, 2, 12, 3}},
      {"second minus subtracts", "--5", ".", {20, 12, 5}},
      {"parenthesis is a sign change", "(5)", ".", {20, 5}},
      {"operators and equals", "2*3/4^5=", ".", {2, 11, 3, 10, 4, 14, 5, 40}},
      {"exponent letter alone", "E-", ".", {43, 20}},
      {"letters and symbols add nothing", "ab$%\t\r\n\xE2\x82\xAC)", ".", {}},
  };
  for (const Row& row : rows) {
    // SCOPED_TRACE puts the row's name into any failure reported inside the loop, so a failed
    // expectation names its row.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TextToEvents(row.text, row.separator), row.events);
  }
}

// shownNumberToEvents reads a number as the display shows it, using the separators and currency
// symbol of the regional settings. Wherever the minus sign or the parentheses stand around the
// symbol, the result starts with the sign change 20.
TEST(ShownNumberToEvents, TypesTheNumberWhereverItsSignStands) {
  RegionalSettings dollar;  // ".", ",", "$"
  // These settings swap the separators, and their symbol holds an "e". In "1.234,50 lei" the "."
  // is dropped as a thousands separator, "," becomes 53 and the "e" of the symbol is not taken as
  // an exponent.
  RegionalSettings lei;
  lei.decimalSeparator = ",";
  lei.thousandsSeparator = ".";
  lei.currencySymbol = "lei";
  struct Row {
    const char* name;
    std::string shown;
    const RegionalSettings& regional;
    Events events;
  };
  const Row rows[] = {
      {"plain", "12", dollar, {1, 2}},
      {"grouped", "12,345.5", dollar, {1, 2, 3, 4, 5, 53, 5}},
      {"negative", "-12", dollar, {20, 1, 2}},
      {"scientific", "-1.5e-20", dollar, {20, 1, 53, 5, 43, 20, 2, 0}},
      {"positive exponent", "1.2e+20", dollar, {1, 53, 2, 43, 2, 0}},
      {"general form", "1.5E20", dollar, {1, 53, 5, 43, 2, 0}},
      {"currency in parentheses", "($5.00)", dollar, {20, 5, 53, 0, 0}},
      {"minus after the symbol", "$-5.00", dollar, {20, 5, 53, 0, 0}},
      {"minus behind the number", "$5.00-", dollar, {20, 5, 53, 0, 0}},
      {"minus between number and symbol", "5.00-$", dollar, {20, 5, 53, 0, 0}},
      {"symbol with an exponent letter", "1.234,50 lei", lei, {1, 2, 3, 4, 53, 5, 0}},
      {"negative with spaced symbol", "-1.234,50 lei", lei, {20, 1, 2, 3, 4, 53, 5, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(shownNumberToEvents(row.shown, row.regional), row.events);
  }
}

// buildClipBlock puts the number events before the log events and ends the block with 0xFF. A last
// log event that is a binary operator is replaced by equals (40, or 0x28), so {1, 2} with {13}
// gives 01 02 28 FF. A last key outside 10 to 14, such as 21, stays.
TEST(BuildClipBlock, Table) {
  struct Row {
    const char* name;
    Events number;
    Events log;
    Block block;
  };
  const Row rows[] = {
      {"whole calculation", {1, 2}, {13, 3, 40}, {0x01, 0x02, 0x0D, 0x03, 0x28, 0xFF}},
      {"trailing operator becomes equals", {1, 2}, {13}, {0x01, 0x02, 0x28, 0xFF}},
      {"each binary operator", {1}, {14}, {0x01, 0x28, 0xFF}},
      {"other last keys stay", {1}, {21}, {0x01, 0x15, 0xFF}},
      {"nothing at all", {}, {}, {0xFF}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(buildClipBlock(row.number, row.log), row.block);
  }
  // Each binary operator code from 10 to 14, standing alone after an empty number, becomes equals:
  // {40, 0xFF}.
  for (TCalcEvent op = 10; op <= 14; ++op)
    EXPECT_EQ(buildClipBlock({}, Events{op}), (Block{40, 0xFF}));
}

// ReadClipEvents takes each byte as one event up to the first 0xFF. A block without 0xFF is read
// to its end. Bytes such as 0xFE, 0x00 and 0x80 pass through unchanged.
TEST(ReadClipEvents, StopsAtTheFirstEndMarker) {
  struct Row {
    const char* name;
    Block block;
    Events events;
  };
  const Row rows[] = {
      {"empty block", {}, {}},
      {"only the marker", {0xFF}, {}},
      {"no marker", {1, 2}, {1, 2}},
      {"bytes after the marker are ignored", {1, 0xFF, 2, 0xFF}, {1}},
      {"every other byte is an event", {0xFE, 0x00, 0x80}, {254, 0, 128}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadClipEvents(row.block), row.events);
  }
}

}  // namespace
