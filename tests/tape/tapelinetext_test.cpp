// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapelinetext.h"

#include <gtest/gtest.h>

#include "engine/calcevent.h"

namespace {

// Sets only the value and the operator, the two fields whose text the rows expect to find in the
// output.
TapeLine lineOf(Extended value, TCalcEvent op) {
  TapeLine line;
  line.LineValue = value;
  line.LineOp = op;
  return line;
}

// Each row expects the formatted number, a tab, then the operator's text. The untouched grouped
// context yields 1,234,567, and a line without operator text still ends in the tab.
TEST(TapeLineText, NumberTabOperatorInTheContextsFormat) {
  EngineContext grouped;
  EngineContext fixed;
  fixed.fixFloat = DisplayMode::Fixed2;
  EngineContext currency;
  currency.fixFloat = DisplayMode::Currency;
  currency.regional.decimalSeparator = ",";
  currency.regional.thousandsSeparator = ".";
  currency.regional.currencySymbol = "\u20AC";
  // With these regional settings the row expects 1.234,50, then a space, then the configured
  // symbol.
  currency.regional.positiveCurrencyPattern = 3;
  struct Row {
    const char* name;
    TapeLine line;
    // Held by reference, so the rows must not outlive the contexts above.
    const EngineContext& context;
    std::string text;
  };
  const Row rows[] = {
      {"operator line", lineOf(12.5L, CalcEvent::Add), grouped, "12.5\t+"},
      {"grouped total", lineOf(1234567, CalcEvent::Total), grouped, "1,234,567\tT"},
      {"fixed decimals", lineOf(3, CalcEvent::Multiply), fixed, "3.00\t*"},
      {"currency pattern", lineOf(1234.5L, CalcEvent::Equals), currency, "1.234,50 \u20AC\t="},
      {"line without operator text", lineOf(7, CalcEvent::NoOperator), grouped, "7\t"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tapeLineText(row.line, row.context), row.text);
  }
}

}  // namespace
