// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keytext.h"

#include <gtest/gtest.h>

#include "app/actions.h"

namespace {

// The table shows that parseKeyText rejects a line whole: every failing row expects no events at
// all. Error positions count from 1 and point at the opening bracket or at the unknown key, so
// "12x+" reports position 3.
TEST(ParseKeyText, Table) {
  using namespace CalcEvent;
  // One row pairs a typed line with the events it must give, or with the exact error text when it
  // must fail.
  struct Row {
    const char* name;
    std::string line;
    std::vector<TCalcEvent> events;
    std::string error;
  };
  const Row rows[] = {
      {"characters and blanks", "1 +\t2=", {1, Add, 2, Equals}, ""},
      {"named keys in any case", "[ms][Mr][+/-]", {MemoryStore, MemoryRecall, ChangeSign}, ""},
      {"blanks around a name", "[ MS ]", {MemoryStore}, ""},
      {"blanks inside a name", "[M S][1 / x][+ / -]", {MemoryStore, Reciprocal, ChangeSign}, ""},
      {"a tab inside a name", "[\tc e\t]", {ClearEntry}, ""},
      {"an unknown name is named", "[foo]", {}, "unknown key name [foo] at position 1"},
      {"the name as typed", "12[m x]", {}, "unknown key name [m x] at position 3"},
      {"an empty name", "[]", {}, "unknown key name [] at position 1"},
      {"a name without its bracket", "5[ms", {}, "unclosed key name [ms at position 2"},
      {"an unknown character", "12x+", {}, "unknown key 'x' at position 3"},
      {"a character of several bytes is repeated whole",
       "5\xC3\xA9",
       {},
       "unknown key '\xC3\xA9' at position 2"},
  };
  for (const Row& row : rows) {
    // Labels each failure with the row's name, since all rows run inside one test.
    SCOPED_TRACE(row.name);
    const KeyTextResult result = parseKeyText(row.line);
    EXPECT_EQ(result.events, row.events);
    EXPECT_EQ(result.error, row.error);
  }
}

// A digit's name is the digit alone; other keys get their typed form and a description in
// parentheses; a code with no key gets "event" and its number.
TEST(KeyName, TheKeyAsTypedAndWhatItDoes) {
  using namespace CalcEvent;
  struct Row {
    TCalcEvent event;
    std::string name;
  };
  const Row rows[] = {
      {7, "7"},
      {DecimalPoint, ". (decimal point)"},
      {Exponent, "e (exponent)"},
      {Add, "+ (add)"},
      {Power, "^ (power)"},
      {Equals, "= (equal)"},
      {SquareRoot, "@ (square root)"},
      {Reciprocal, "r (reciprocal)"},
      {Percent, "% (percent)"},
      {ClearAll, "c (clear all)"},
      {ChangeSign, "[+/-] (plus/minus toggle)"},
      {ClearEntry, "[CE] (clear entry)"},
      {MemoryStore, "[MS] (store in memory)"},
      {MemorySubtract, "[M-] (subtract from memory)"},
      {Backspace, "[BS] (backspace)"},
      {100, "event 100"},
  };
  // Streams the event code so a failure shows which row it was.
  for (const Row& row : rows) EXPECT_EQ(keyName(row.event), row.name) << row.event;
  // Every keypad key has a name that types it again.
  for (const ActionInfo& key : actions()) {
    if (!isKeypadAction(key.id)) continue;
    const std::string name = keyName(key.eventCode);
    // Cutting the name at " (" keeps only the typed form. A digit name such as "7" has no " (", so
    // find gives npos and substr keeps it whole.
    EXPECT_EQ(parseKeyText(name.substr(0, name.find(" ("))).events,
              std::vector<TCalcEvent>{key.eventCode})
        << name;
  }
}

}  // namespace
