// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixedfileinfo.h"

// The two layouts of version information.
enum class VersionLayout {
  Wide,    // 32-bit: a type word in each block header, UTF-16 keys and strings
  Narrow,  // 16-bit: no type word, 8-bit keys and strings (Windows Latin-1)
};

// One string table: its key (language and code page as 8 hexadecimal digits,
// such as "040904E4") and its entries in order.
struct VersionStringTable {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;
};

// Version information to be written as a VS_VERSIONINFO block. Texts are UTF-8.
struct VersionResource {
  VersionLayout layout = VersionLayout::Wide;
  std::string rootKey = "VS_VERSION_INFO";
  std::optional<FixedFileInfo> fixed;  // no value at all when absent
  std::vector<VersionStringTable> tables;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;  // language, code page
};

// The block in the standard binary layout: nested blocks, each with its total
// length, its value length and (wide layout) a type word, a zero-terminated key,
// padding to a multiple of 4, the value, padding, and the child blocks. The root
// holds the fixed information, a "StringFileInfo" block with the tables and, if
// there are translations, a "VarFileInfo" block with one "Translation" entry.
// A block longer than 65535 bytes cannot be written: std::length_error.
std::vector<std::uint8_t> buildVersionBlock(const VersionResource& resource);

// The program's own version information: file and product version from
// `version` ("2.1.0.0"), publication date `pubDate`, one U.S. English table
// "040904E4" with the translation 0409/04E4, file flags `fileFlags`.
VersionResource numarillVersionResource(const std::string& version, const std::string& pubDate,
                                        const std::string& internalName,
                                        const std::string& originalFilename,
                                        std::uint32_t fileFlags = 0);
