// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds small ELF files for tests: the file header, the sections' data, a
// section-name table and the section table at the end. Only the fields the
// section lookup reads are filled in.
struct ElfImage {
  bool is64 = true;
  bool bigEndian = false;
  struct Section {
    std::string name;
    std::vector<std::uint8_t> data;
    std::uint32_t type = 1;  // program data
  };
  std::vector<Section> sections;  // after the null section; the name table comes last

  // Results of build(): where the section table is and how large its entries.
  std::vector<std::uint8_t> bytes;
  std::size_t tableOffset = 0;
  std::size_t entrySize = 0;

  // Writes an unsigned field of `size` bytes at `offset` in the file's byte order.
  void put(std::size_t offset, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (bigEndian ? size - 1 - i : i);
      bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
    }
  }
  // The offset of a field of section header `index` (0 is the null section).
  std::size_t field(std::size_t index, std::size_t at64, std::size_t at32) const {
    return tableOffset + index * entrySize + (is64 ? at64 : at32);
  }
  std::size_t offsetField(std::size_t index) const { return field(index, 0x18, 0x10); }
  std::size_t sizeField(std::size_t index) const { return field(index, 0x20, 0x14); }
  std::size_t nameField(std::size_t index) const { return field(index, 0, 0); }
  std::size_t typeField(std::size_t index) const { return field(index, 4, 4); }
  // File-header fields.
  std::size_t countField() const { return is64 ? 0x3C : 0x30; }
  std::size_t namesIndexField() const { return is64 ? 0x3E : 0x32; }
  std::size_t tableOffsetField() const { return is64 ? 0x28 : 0x20; }

  const std::vector<std::uint8_t>& build() {
    const std::size_t headerSize = is64 ? 64 : 52;
    entrySize = is64 ? 64 : 40;
    bytes.assign(headerSize, 0);
    const std::uint8_t ident[] = {
        0x7F, 'E', 'L', 'F', std::uint8_t(is64 ? 2 : 1), std::uint8_t(bigEndian ? 2 : 1), 1};
    std::copy(std::begin(ident), std::end(ident), bytes.begin());

    std::vector<Section> all = sections;
    all.push_back({".shstrtab", {}, 3});
    std::vector<std::uint8_t> names = {0};
    std::vector<std::size_t> nameOffsets, dataOffsets;
    for (const Section& s : all) {
      nameOffsets.push_back(names.size());
      names.insert(names.end(), s.name.begin(), s.name.end());
      names.push_back(0);
    }
    all.back().data = names;
    for (const Section& s : all) {
      dataOffsets.push_back(bytes.size());
      bytes.insert(bytes.end(), s.data.begin(), s.data.end());
    }
    while (bytes.size() % 8) bytes.push_back(0);
    tableOffset = bytes.size();
    bytes.resize(tableOffset + entrySize * (all.size() + 1), 0);

    put(tableOffsetField(), tableOffset, is64 ? 8 : 4);
    put(is64 ? 0x3A : 0x2E, entrySize, 2);
    put(countField(), all.size() + 1, 2);
    put(namesIndexField(), all.size(), 2);
    for (std::size_t i = 0; i < all.size(); ++i) {
      put(nameField(i + 1), nameOffsets[i], 4);
      put(typeField(i + 1), all[i].type, 4);
      put(offsetField(i + 1), dataOffsets[i], is64 ? 8 : 4);
      put(sizeField(i + 1), all[i].data.size(), is64 ? 8 : 4);
    }
    return bytes;
  }
};
