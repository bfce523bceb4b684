// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapelinelook.h"

#include <gtest/gtest.h>

namespace {

// Sets only State and LineOp, so each row varies just those two fields while everything else keeps
// TapeLine's default.
TapeLine lineOf(std::int32_t state, std::int32_t lineOp) {
  TapeLine line;
  line.State = state;
  line.LineOp = lineOp;
  return line;
}

// Each row passes a state, an operator and the last-line flag to lineLook. It checks the three
// flags, then the kind text that lineKind derives from the line together with that look.
TEST(TapeLineLook, Table) {
  struct Row {
    const char* name;
    std::int32_t state;
    std::int32_t lineOp;
    bool last;
    // Expected flags in the order numberEditable, operatorEditable, rule; the kind strings confirm
    // the order, since {true, true, false} reads as editable number and operator.
    TapeLineLook look;
    // Empty where the row expects lineKind to give no kind, as for the computed root and the last
    // entry line.
    std::string_view kind;
  };
  const Row rows[] = {
      {"typed number with plus",
       csEntry,
       13,
       false,
       {true, true, false},
       "editable number and operator"},
      {"typed fraction with equals",
       csFraction,
       40,
       false,
       {true, false, false},
       "editable number"},
      {"typed exponent with power",
       csExponent,
       14,
       false,
       {true, true, false},
       "editable number and operator"},
      {"result with plus", csResult, 13, false, {false, true, false}, "editable operator"},
      {"total", csResult, 41, false, {false, false, true}, "total"},
      {"error", csError, 42, false, {false, false, true}, "error"},
      {"clear all has no rule", csEntry, 31, false, {true, false, false}, "editable number"},
      {"computed root", csComputed, 21, false, {false, false, false}, ""},
      {"last line is never editable", csEntry, 13, true, {false, false, false}, ""},
      {"last total keeps its rule", csResult, 41, true, {false, false, true}, "total"},
  };
  for (const Row& row : rows) {
    // Names the row in any failure message, since all rows run inside one test.
    SCOPED_TRACE(row.name);
    const TapeLine line = lineOf(row.state, row.lineOp);
    const TapeLineLook look = lineLook(line, row.last);
    EXPECT_EQ(look.numberEditable, row.look.numberEditable);
    EXPECT_EQ(look.operatorEditable, row.look.operatorEditable);
    EXPECT_EQ(look.rule, row.look.rule);
    EXPECT_EQ(lineKind(line, look), row.kind);
  }
}

}  // namespace
