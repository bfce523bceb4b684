// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapenote.h"

#include <gtest/gtest.h>

namespace {

// noteProblem returns an empty string for an acceptable note and otherwise one of TapeNote's
// problem constants. The rows expect control characters and the directional formatting marks they
// name to be refused, and malformed UTF-8 to give NotUtf8.
TEST(TapeNote, Problems) {
  struct Row {
    const char* name;
    std::string text;
    std::string problem;
  };
  const Row rows[] = {
      {"plain text", "invoice 4711", ""},
      {"empty", "", ""},
      {"accents and signs", "Miete \xE2\x82\xAC M\xC3\xA4rz", ""},
      {"four-byte characters", "\xF0\x9F\x98\x80", ""},
      {"200 characters", std::string(200, 'x'), ""},
      {"201 characters", std::string(201, 'x'), TapeNote::TooLong},
      {"200 two-byte characters",
       [] {
         // The length limit counts characters, not bytes: 200 two-byte characters make 400 bytes
         // and still pass, while 201 one-byte characters give TooLong.
         std::string s;
         for (int k = 0; k < 200; ++k) s += "\xC3\xA4";
         return s;
       }(),
       ""},
      {"a tab", "a\tb", TapeNote::ControlCharacter},
      {"a line feed", "a\nb", TapeNote::ControlCharacter},
      {"a NUL byte", std::string("a\0b", 3), TapeNote::ControlCharacter},
      {"DEL", "a\x7F", TapeNote::ControlCharacter},
      {"a C1 control (NEL)", "a\xC2\x85", TapeNote::ControlCharacter},
      {"the line separator", "a\xE2\x80\xA8", TapeNote::ControlCharacter},
      {"U+202A left-to-right embedding",
       "rent "
       "\xE2\x80\xAA"
       "5",
       TapeNote::ControlCharacter},
      {"U+202B right-to-left embedding",
       "rent "
       "\xE2\x80\xAB"
       "5",
       TapeNote::ControlCharacter},
      {"U+202C pop directional formatting",
       "rent "
       "\xE2\x80\xAC"
       "5",
       TapeNote::ControlCharacter},
      {"U+202D left-to-right override",
       "rent "
       "\xE2\x80\xAD"
       "5",
       TapeNote::ControlCharacter},
      {"U+202E right-to-left override",
       "rent "
       "\xE2\x80\xAE"
       "5",
       TapeNote::ControlCharacter},
      {"U+2066 left-to-right isolate",
       "rent "
       "\xE2\x81\xA6"
       "5",
       TapeNote::ControlCharacter},
      {"U+2067 right-to-left isolate",
       "rent "
       "\xE2\x81\xA7"
       "5",
       TapeNote::ControlCharacter},
      {"U+2068 first strong isolate",
       "rent "
       "\xE2\x81\xA8"
       "5",
       TapeNote::ControlCharacter},
      {"U+2069 pop directional isolate",
       "rent "
       "\xE2\x81\xA9"
       "5",
       TapeNote::ControlCharacter},
      {"the paragraph separator", "a\xE2\x80\xA9", TapeNote::ControlCharacter},
      {"U+202F (narrow no-break space) stays",
       "1\xE2\x80\xAF"
       "000",
       ""},
      {"U+2065 stays", "a\xE2\x81\xA5", ""},
      {"U+200F (right-to-left mark) stays", "a\xE2\x80\x8F", ""},
      {"a lone continuation byte", "a\x80", TapeNote::NotUtf8},
      {"a sequence cut short", "a\xE2\x82", TapeNote::NotUtf8},
      {"an overlong slash", "\xC0\xAF", TapeNote::NotUtf8},
      {"a surrogate", "\xED\xA0\x80", TapeNote::NotUtf8},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", TapeNote::NotUtf8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row names itself through SCOPED_TRACE, so a failure shows which kind of text went
    // wrong.
    EXPECT_EQ(noteProblem(row.text), row.problem);
  }
}

// trimmedNote strips blanks only at the ends and keeps inner ones. isKeptNote refuses an empty
// note, a leading or trailing blank, and a control character, so only an already trimmed, valid
// note counts as kept.
TEST(TapeNote, TrimmedAndKept) {
  EXPECT_EQ(trimmedNote("  rent  "), "rent");
  EXPECT_EQ(trimmedNote("   "), "");
  EXPECT_EQ(trimmedNote("a b"), "a b");
  EXPECT_TRUE(isKeptNote("rent"));
  EXPECT_FALSE(isKeptNote(""));
  EXPECT_FALSE(isKeptNote(" rent"));
  EXPECT_FALSE(isKeptNote("rent "));
  EXPECT_FALSE(isKeptNote("a\tb"));
}

}  // namespace
