// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/textcodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, Utf16) {
  // A character beyond 16 bits travels as a surrogate pair and survives both ways.
  EXPECT_EQ(TextCodec::utf16ToUtf8(u"Caf\u00E9 \U0001F600"), "Caf\u00E9 \U0001F600");
  EXPECT_EQ(TextCodec::utf8ToUtf16("Caf\u00E9 \U0001F600"), u"Caf\u00E9 \U0001F600");
  // Lone surrogates and malformed UTF-8 become U+FFFD.
  EXPECT_EQ(TextCodec::utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\uFFFDa");
  EXPECT_EQ(TextCodec::utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\uFFFD");
  // Each bad byte gives its own U+FFFD, the cut-off lead byte at the end included.
  EXPECT_EQ(TextCodec::utf8ToUtf16("\xFF"
                                   "a\xC3"),
            u"\uFFFDa\uFFFD");
  EXPECT_EQ(TextCodec::utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(TextCodec::utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong
}

TEST(TextCodec, WindowsLatin1) {
  // Byte 0x80 becomes the euro sign, while 0x81, which has no character, becomes U+FFFD. Going
  // back, any character with no byte becomes '?'.
  EXPECT_EQ(TextCodec::latin1ToUtf8("\xA9 2002 \x80\x81"), "\u00A9 2002 \u20AC\uFFFD");
  EXPECT_EQ(TextCodec::utf8ToLatin1("\u00A9 \u20AC \u4E00"), "\xA9 \x80 ?");
  EXPECT_EQ(TextCodec::utf8ToLatin1("\uFFFD"), "?");
}

}  // namespace
