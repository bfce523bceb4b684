// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/elfsection.h"

#include <gtest/gtest.h>

#include <sstream>

#include "elfimage.h"
#include "support/tempfolder.h"

namespace {

// Nine distinct bytes, so a read cut to four can be told apart from a whole one.
const std::vector<std::uint8_t> kData = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Reads from the bytes in memory, by default with the name looked for and a cap of 1000 bytes on
// what is returned.
ElfSection find(const std::vector<std::uint8_t>& file, std::size_t maxBytes = 1000,
                std::string_view name = ".vs_version_info") {
  std::istringstream in(std::string(file.begin(), file.end()));
  return readElfSection(in, name, maxBytes);
}

ElfImage image(bool is64, bool bigEndian) {
  ElfImage elf;
  elf.is64 = is64;
  elf.bigEndian = bigEndian;
  // The section indices are 0 null, 1 .text, 2 a name that only begins with the one looked for, 3
  // and 4 two sections of that name, and 5 the name table that build() adds. The damage cases
  // below address sections by these indices.
  elf.sections = {{".text", {0xC3}},
                  {".vs_version_info_not", {7}},
                  {".vs_version_info", kData},
                  {".vs_version_info", {0xEE}}};
  elf.build();
  return elf;
}

TEST(ElfSection, FindsTheFirstSectionOfTheNameInEveryLayout) {
  for (bool is64 : {true, false}) {
    for (bool big : {false, true}) {
      SCOPED_TRACE(std::string(is64 ? "64" : "32") + (big ? " big" : " little"));
      const ElfImage elf = image(is64, big);
      const ElfSection s = find(elf.bytes);
      EXPECT_EQ(s.result, ElfSection::Found);
      EXPECT_EQ(s.bytes, kData);
      // The cap cuts the section's bytes to their first four.
      EXPECT_EQ(find(elf.bytes, 4).bytes,
                std::vector<std::uint8_t>(kData.begin(), kData.begin() + 4));
      EXPECT_EQ(find(elf.bytes, 100, ".missing").result, ElfSection::NotFound);
    }
  }
}

TEST(ElfSection, DamagedFilesAreNotFound) {
  struct Damage {
    const char* name;
    void (*apply)(ElfImage&);
  };
  const Damage cases[] = {
      {"not ELF", [](ElfImage& e) { e.bytes[1] = 'X'; }},
      {"unknown class", [](ElfImage& e) { e.bytes[4] = 3; }},
      {"unknown byte order", [](ElfImage& e) { e.bytes[5] = 0; }},
      {"no section table", [](ElfImage& e) { e.put(e.tableOffsetField(), 0, 8); }},
      {"table past the end", [](ElfImage& e) { e.put(e.tableOffsetField(), 1u << 30, 8); }},
      {"table offset overflows", [](ElfImage& e) { e.put(e.tableOffsetField(), ~0ull, 8); }},
      {"count past the end", [](ElfImage& e) { e.put(e.countField(), 200, 2); }},
      {"entries too small", [](ElfImage& e) { e.put(0x3A, 16, 2); }},
      {"name table index too large", [](ElfImage& e) { e.put(e.namesIndexField(), 60, 2); }},
      {"name table past the end", [](ElfImage& e) { e.put(e.offsetField(5), 1u << 30, 8); }},
      {"name table of no bits", [](ElfImage& e) { e.put(e.typeField(5), 8, 4); }},
      {"name offset past the table", [](ElfImage& e) { e.put(e.nameField(3), 1000, 4); }},
      {"name offset wraps", [](ElfImage& e) { e.put(e.nameField(3), 0xFFFFFFFF, 4); }},
      {"empty section", [](ElfImage& e) { e.put(e.sizeField(3), 0, 8); }},
      {"truncated header", [](ElfImage& e) { e.bytes.resize(40); }},
      {"truncated table", [](ElfImage& e) { e.bytes.resize(e.bytes.size() - 10); }},
      {"empty file", [](ElfImage& e) { e.bytes.clear(); }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    // Each damage starts from a fresh 64-bit little-endian image, hence the 8-byte writes.
    ElfImage elf = image(true, false);
    d.apply(elf);
    const ElfSection s = find(elf.bytes);
    // The name of section 3 now points elsewhere; section 4 may still be found.
    if (std::string_view(d.name) == "name offset past the table" ||
        std::string_view(d.name) == "name offset wraps") {
      // A section whose name cannot be read is skipped rather than failing the file.
      EXPECT_EQ(s.bytes, std::vector<std::uint8_t>{0xEE});
    } else {
      EXPECT_EQ(s.result, ElfSection::NotFound);
      EXPECT_TRUE(s.bytes.empty());
    }
  }
}

TEST(ElfSection, DataOutsideTheFileIsUnreadable) {
  // The names still resolve, but section 3's data lies beyond the file, overflows as offset plus
  // size, or is of type 8, the no-bits type of the cases above. This reports DataUnreadable rather
  // than NotFound, and section 4 is not tried.
  for (auto damage : {+[](ElfImage& e) { e.put(e.offsetField(3), 1u << 30, 8); },
                      +[](ElfImage& e) { e.put(e.sizeField(3), 1u << 30, 8); },
                      +[](ElfImage& e) { e.put(e.sizeField(3), ~0ull, 8); },
                      +[](ElfImage& e) { e.put(e.typeField(3), 8, 4); }}) {
    ElfImage elf = image(true, false);
    damage(elf);
    const ElfSection s = find(elf.bytes);
    EXPECT_EQ(s.result, ElfSection::DataUnreadable);
    EXPECT_TRUE(s.bytes.empty());
  }
}

TEST(ElfSection, ExtendedSectionNumbering) {
  ElfImage elf = image(false, true);
  // The count and the name-table index move into section 0.
  elf.put(elf.countField(), 0, 2);
  elf.put(elf.namesIndexField(), 0xFFFF, 2);
  // Section 0's size field holds the count, 6 (the null section, four sections and the name
  // table), and its field at 0x18 holds the name table's index, 5.
  elf.put(elf.sizeField(0), 6, 4);
  elf.put(elf.field(0, 0x28, 0x18), 5, 4);
  EXPECT_EQ(find(elf.bytes).bytes, kData);
  // A count taken from section 0 that runs far past the file fails the lookup.
  elf.put(elf.sizeField(0), 0xFFFFFFFF, 4);
  EXPECT_EQ(find(elf.bytes).result, ElfSection::NotFound);
}

TEST(ElfSection, MissingOrSpecialFilesAreNotFound) {
  // A missing path, a folder and an endless device file all report NotFound.
  EXPECT_EQ(readElfSection(std::filesystem::path("/no/such/file"), ".x", 10).result,
            ElfSection::NotFound);
  const TempFolder folder;
  EXPECT_EQ(readElfSection(folder.path(), ".x", 10).result, ElfSection::NotFound);
  EXPECT_EQ(readElfSection(std::filesystem::path("/dev/zero"), ".x", 10).result,
            ElfSection::NotFound);
}

}  // namespace
