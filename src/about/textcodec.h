// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The two text encodings of version information, to and from UTF-8: UTF-16
// little-endian in the 32-bit layout, 8-bit text in the Windows Latin-1 code
// page (1252) in the 16-bit layout. Nothing here fails: what cannot be decoded
// becomes U+FFFD, what cannot be encoded in 8 bits becomes "?".
namespace TextCodec {

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);
std::string latin1ToUtf8(std::string_view text);
std::string utf8ToLatin1(std::string_view text);

}  // namespace TextCodec
