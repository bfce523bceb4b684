// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

// A named section's bytes, looked up in an ELF file (32-bit or 64-bit, either
// byte order).
struct ElfSection {
  enum Result {
    Found,           // bytes holds the section's data (at most the maximum asked for)
    NotFound,        // no readable ELF file, no such section, or an empty one
    DataUnreadable,  // the section is there but its data lies outside the file
  };
  Result result = NotFound;
  std::vector<std::uint8_t> bytes;
};

// Reads the first section called `name`. Every offset and size from the file is
// checked against the file's size before it is used; a damaged section table
// reads as NotFound. At most `maxBytes` of the data are read.
ElfSection readElfSection(std::istream& file, std::string_view name, std::size_t maxBytes);
ElfSection readElfSection(const std::filesystem::path& file, std::string_view name,
                          std::size_t maxBytes);
