// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inidocument.h"

#include <gtest/gtest.h>

namespace {

// The sample holds ; and # comments, a key before any section, blanks around names and values, a
// line without "=", a repeated key in another case, an empty value, CR LF endings, a header with
// no closing bracket, a second section whose name differs only in case, and a section holding only
// a comment.
const char* const kFile =
    "; a comment = not a key\n"
    "orphan=before any section\n"
    "[Settings]\n"
    "FixFloat=2\n"
    "  tapeVISIBLE =  0  \n"
    "stray line\n"
    "fixfloat=3\n"
    "Empty=\n"
    "[ Tape Settings ]\r\n"
    "Font name=DejaVu Sans Mono\r\n"
    "# FontSize=99\n"
    "[Broken\n"
    "Hidden=1\n"
    "[settings]\n"
    "Other=1\n"
    "[Empty Section]\n"
    "; only a comment\n";

// nullopt means the lookup must find no key, while "" means the key exists and its value is empty.
struct LookupCase {
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

// The trace names the section and key of each case, so a failing row can be told apart from the
// rest of the table.
TEST(IniDocument, LooksUpValues) {
  const IniDocument doc(kFile);
  const LookupCase cases[] = {
      {"Settings", "FixFloat", "2"},
      {"SETTINGS", "fixFLOAT", "2"},     // names ignore case; the first key counts
      {"Settings", "TapeVisible", "0"},  // blanks around names and values are dropped
      {"Settings", "Empty", ""},
      {"Settings", "Other", std::nullopt},  // only the first section of a name counts
      {"Settings", "orphan", std::nullopt},
      {"Settings", "stray line", std::nullopt},
      {"tape settings", "font NAME", "DejaVu Sans Mono"},
      {"Tape Settings", "# FontSize", std::nullopt},
      {"Tape Settings", "FontSize", std::nullopt},
      {"Broken", "Hidden", std::nullopt},  // no closing bracket: not a section
      {"Tape Settings", "Hidden", "1"},    // ...so its keys belong to the one before
      {"Missing", "Key", std::nullopt},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(doc.value(c.section, c.key), c.value);
  }
}

// A section exists only once it holds a key: headers followed only by blank or comment lines do
// not count, as [A] in the last check shows.
TEST(IniDocument, SectionNeedsAKeyToExist) {
  const IniDocument doc(kFile);
  EXPECT_TRUE(doc.hasSection("settings"));
  EXPECT_TRUE(doc.hasSection("Tape Settings"));
  EXPECT_FALSE(doc.hasSection("Empty Section"));
  EXPECT_FALSE(doc.hasSection("Missing"));
  EXPECT_FALSE(IniDocument("[A]\n\n; x\n[B]\nk=v\n").hasSection("A"));
}

// Each case starts from the text in before, makes one setValue call, and compares the whole result
// byte for byte with after.
struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// In "replace", the stored name keeps its case while the spaces and the trailing "; old" go away.
// In "line breaks", \r and \n each become a space, which gives the two spaces in "x  [T]", so a
// value can never start a new section.
TEST(IniDocument, WritesOnlyWhatChanges) {
  const WriteCase cases[] = {
      {"new file", "", "Tape Settings", "Font name", "Sans", "[Tape Settings]\nFont name=Sans\n"},
      {"replace keeps the stored name", "[S]\n  fixfloat = 1 ; old\nB=2\n", "s", "FIXFLOAT", "3",
       "[S]\nfixfloat=3\nB=2\n"},
      {"new key after the last key", "[S]\nA=1\n\n[T]\nB=2\n", "S", "C", "3",
       "[S]\nA=1\nC=3\n\n[T]\nB=2\n"},
      {"new key in a section without keys", "[S]\n\n[T]\n", "S", "A", "1", "[S]\nA=1\n\n[T]\n"},
      {"new section after a blank line", "[S]\nA=1\n", "T", "B", "2", "[S]\nA=1\n\n[T]\nB=2\n"},
      {"last line without a break", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2\n"},
      {"CR LF file stays CR LF", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
      {"other lines keep their bytes", "junk \x01\xff\n[S]\n;c\nA=1\r\n", "S", "A", "2",
       "junk \x01\xff\n[S]\n;c\nA=2\r\n"},
      {"line breaks in values become spaces", "", "S", "A", "x\r\n[T]\ny=1", "[S]\nA=x  [T] y=1\n"},
      {"empty value", "[S]\nA=1\n", "S", "A", "", "[S]\nA=\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc(c.before);
    doc.setValue(c.section, c.key, c.value);
    EXPECT_EQ(doc.text(), c.after);
  }
}

// Values written into an existing section and into a new one must read back under any case of
// their names, and an existing key must survive both writes.
TEST(IniDocument, ReadsBackWhatItWrote) {
  IniDocument doc("[S]\nA=1\n");
  doc.setValue("S", "Font name", "Liberation Sans");
  doc.setValue("Tape Settings", "Font Size", "10");
  const IniDocument reread(doc.text());
  EXPECT_EQ(reread.value("s", "font name"), "Liberation Sans");
  EXPECT_EQ(reread.value("TAPE SETTINGS", "font size"), "10");
  EXPECT_EQ(reread.value("S", "A"), "1");
}

// Accepted forms are decimal, 0x or 0X hex, and $ hex, with an optional sign before the prefix and
// blanks around the whole. Hex up to 32 bits wraps into int, so 0xFFFFFFFF gives -1, while decimal
// outside the int range is rejected.
TEST(IniDocument, ParsesIntegers) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", 12},
      {" 42 ", 42},
      {"+7", 7},
      {"-5", -5},
      {"0x2", 2},
      {"0X1a", 26},
      {"$ff", 255},
      {"-$10", -16},
      {"-0x10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0xFFFFFFFF", -1},
      {"0x80000000", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x100000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"yes", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"1.5", std::nullopt},
      {"12abc", std::nullopt},
      {"ff", std::nullopt},
      {"$-1", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseIniInteger(text), value);
  }
}

}  // namespace
