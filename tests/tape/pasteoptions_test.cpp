#include "tape/pasteoptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PasteOptions, ValuesOutsideTheirRangeShowAsTheFirstChoice) {
  struct Row {
    const char* name;
    int where;
    int what;
    PasteOptions expected;
  };
  const Row rows[] = {
      {"in range", 2, 3, {2, 3}},        {"after each number, multiply", 1, 1, {1, 1}},
      {"where too large", 3, 2, {0, 2}}, {"where negative", -1, 0, {0, 0}},
      {"what too large", 1, 4, {1, 0}},  {"what negative", 2, -2, {2, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PasteOptions::fromSettings(row.where, row.what), row.expected);
  }
}

}  // namespace
