// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tape/pastefilter.h"

namespace {

// pasteOptionsFromCodes maps where codes 0 to 2 and what codes 0 to 3 onto the enums. A negative
// or too large code falls back to Nothing or Add, and only that code falls back: where 3 with what
// 2 gives Nothing with Subtract.
TEST(PasteOptions, CodesOutsideTheirRangeCountAsTheFirstChoice) {
  using Where = PasteAddWhere;
  using What = PasteAddWhat;
  struct Row {
    const char* name;
    int where;
    int what;
    PasteOptions expected;
  };
  const Row rows[] = {
      {"in range", 2, 3, {Where::AfterLine, What::Divide}},
      {"after each number, multiply", 1, 1, {Where::AfterNumber, What::Multiply}},
      {"where too large", 3, 2, {Where::Nothing, What::Subtract}},
      {"where negative", -1, 0, {Where::Nothing, What::Add}},
      {"what too large", 1, 4, {Where::AfterNumber, What::Add}},
      {"what negative", 2, -2, {Where::AfterLine, What::Add}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pasteOptionsFromCodes(row.where, row.what), row.expected);
  }
}

}  // namespace
