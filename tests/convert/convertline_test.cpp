// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/convertline.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// CRLF, a lone CR and a lone LF each count as one break. A final break adds no empty line, but an
// empty line between two breaks is kept, so "\n" gives one empty line and "" gives none.
TEST(ConvertLine, SplitsLinesAtEveryKindOfBreak) {
  const std::vector<std::string_view> expected = {"a", "b", "c", "", "d"};
  EXPECT_EQ(splitDataLines("a\r\nb\rc\n\nd"), expected);
  EXPECT_EQ(splitDataLines("a\r\nb\rc\n\nd\r\n"), expected);
  EXPECT_EQ(splitDataLines(""), std::vector<std::string_view>{});
  EXPECT_EQ(splitDataLines("\n"), std::vector<std::string_view>{""});
}

// Names are lowered and spaces become underscores, while tabs stay as the field separators.
TEST(ConvertLine, PreparesLowerCaseWithUnderscores) {
  EXPECT_EQ(prepareRecordLine("Length\tNautical Miles\tFEET\tX6076.1"),
            "length\tnautical_miles\tfeet\tx6076.1");
  // Only A to Z are lowered; other bytes stay as they are.
  EXPECT_EQ(prepareRecordLine("\xC4rger \xC4"), "\xC4rger_\xC4");
}

// The name only labels the case in test listings and in generated test names; line is split and
// compared with fields.
struct SplitCase {
  const char* name;
  std::string line;
  Fields fields;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitFields : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFields, GivesTheFields) {
  EXPECT_EQ(splitRecordFields(GetParam().line), GetParam().fields);
}

// Together the cases set the rules. A tab, CR or other control byte ends a field, and a run of
// them counts as one break. Leading and trailing separators give no empty fields. Underscores turn
// back into spaces. Quotes group text only at the start of a field.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitFields,
    testing::Values(
        SplitCase{"tabs", "length\tfeet\tinches\tx12", {"length", "feet", "inches", "x12"}},
        SplitCase{"control runs and ends", "\t\x01length\x1f\x02\tfeet\t\t", {"length", "feet"}},
        SplitCase{"underscores become spaces", "_a_b_\tc", {" a b ", "c"}},
        SplitCase{"blank line", "", {}}, SplitCase{"only separators", "\t\t\r", {}},
        SplitCase{"quoted field keeps tabs", "\"a\tb\"\tc", {"a\tb", "c"}},
        SplitCase{"doubled quote", "\"say \"\"hi\"\"\"\tx", {"say \"hi\"", "x"}},
        SplitCase{"empty quoted field", "\"\"\tx", {"", "x"}},
        SplitCase{"text after closing quote starts a field", "\"ab\"cd", {"ab", "cd"}},
        SplitCase{"unclosed quote runs to the end", "a\t\"b\tc", {"a", "b\tc"}},
        SplitCase{"quote inside unquoted field", "a\"b\tc", {"a\"b", "c"}},
        SplitCase{"NUL and high bytes are field text",
                  std::string("a\0b\t\xff", 5),
                  {std::string("a\0b", 3), "\xff"}}),
    [](const testing::TestParamInfo<SplitCase>& param) {
      // Generated test names may hold only letters, digits and underscores, so each other
      // character becomes '_'; for example "blank line" becomes "blank_line".
      std::string name = param.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
