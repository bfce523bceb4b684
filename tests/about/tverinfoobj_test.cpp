// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/tverinfoobj.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "about/versionresource.h"
#include "base/programpath.h"
#include "elfimage.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;

// The project's own version resource in the given layout, wide unless asked otherwise.
VersionResource ours(VersionLayout layout = VersionLayout::Wide) {
  VersionResource r = numarillVersionResource("2.1.0.0", "August, 2002", "numarill", "numarill");
  r.layout = layout;
  return r;
}

// Builds the block and reads it straight back.
TVerInfoObj read(const VersionResource& r) { return TVerInfoObj::fromBlock(buildVersionBlock(r)); }

TEST(TVerInfoObj, ReadsBothLayouts) {
  for (VersionLayout layout : {VersionLayout::Wide, VersionLayout::Narrow}) {
    SCOPED_TRACE(layout == VersionLayout::Wide ? "wide" : "narrow");
    const TVerInfoObj info = read(ours(layout));
    EXPECT_EQ(info.status(), VerInfoStatus::Read);
    EXPECT_EQ(info.wideLayout(), layout == VersionLayout::Wide);
    EXPECT_EQ(info.ValueOf("FileVersion"), "2.1.0.0");
    EXPECT_EQ(info.ValueOf("PubDate"), "August, 2002");
    EXPECT_EQ(info.ValueOf("LegalCopyright"), "Copyright \u00A9 2002 Kestrin");
    EXPECT_EQ(info.ValueOf("NoSuchEntry"), "");
    EXPECT_EQ(info.translations(), Strings{"040904e4"});
    ASSERT_EQ(info.stringTables().size(), 1u);
    // Table names come back upper case, while translations keep the case they were written in.
    EXPECT_EQ(info.stringTables()[0].name(), "040904E4");
    EXPECT_EQ(info.stringTables()[0].values().front(), "CompanyName=Kestrin");
    const FixedFileInfo fixed = info.fixedFileInfo();
    EXPECT_EQ(fixed.signature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.fileVersionMS, 0x00020001u);
    EXPECT_EQ(fixed.fileVersionLS, 0u);
    EXPECT_EQ(fixed.fileFlags, 0u);
  }
}

TEST(TVerInfoObj, PrefersUsEnglishTables) {
  const VersionStringTable german{"040704e4", {{"FileVersion", "de"}}};
  const VersionStringTable unicodeUs{"040904B0", {{"FileVersion", "us unicode"}}};
  const VersionStringTable latinUs{"040904E4", {{"FileVersion", "us latin"}}};
  const VersionStringTable french{"040C04E4", {{"FileVersion", "fr"}}};
  struct Case {
    std::vector<VersionStringTable> tables;
    Strings order;
  };
  // The cases show a single promotion: the 040904E4 table if there is one, else the 040904B0
  // table, trades places with the first table, and the rest stay put. That is why the third case
  // leaves 040904B0 last. As "040704e4" shows, names come back upper case.
  const Case cases[] = {
      {{german, unicodeUs}, {"040904B0", "040704E4"}},
      {{german, unicodeUs, latinUs}, {"040904E4", "040904B0", "040704E4"}},
      {{latinUs, german, unicodeUs}, {"040904E4", "040704E4", "040904B0"}},
      {{german, french}, {"040704E4", "040C04E4"}},
      {{unicodeUs, latinUs, french}, {"040904E4", "040904B0", "040C04E4"}},
  };
  for (const Case& c : cases) {
    VersionResource r = ours();
    r.tables = c.tables;
    const TVerInfoObj info = read(r);
    Strings order;
    for (const TVerLangObj& t : info.stringTables()) order.push_back(t.name());
    EXPECT_EQ(order, c.order);
    // ValueOf reads from whichever table the ordering put first.
    EXPECT_EQ(info.ValueOf("FileVersion"), info.stringTables()[0].valueOf("FileVersion"));
  }
}

TEST(TVerInfoObj, FindsEntriesWithoutRegardToCase) {
  VersionResource r = ours();
  r.tables = {{"040904e4", {{"fileversion", "9.9"}, {"PUBDATE", "May, 2003"}}}};
  const TVerInfoObj info = read(r);
  // Keys match whatever their case, while values() keeps each key as written, joined to its value
  // by '='.
  EXPECT_EQ(info.ValueOf("FileVersion"), "9.9");
  EXPECT_EQ(info.ValueOf("pubdate"), "May, 2003");
  EXPECT_EQ(info.stringTables()[0].values(), (Strings{"fileversion=9.9", "PUBDATE=May, 2003"}));
}

TEST(TVerInfoObj, StatusOfIncompleteInformation) {
  VersionResource noTables = ours();
  noTables.tables.clear();
  const TVerInfoObj none = read(noTables);
  // With no string table the status says so, yet the translations are still read.
  EXPECT_EQ(none.status(), VerInfoStatus::NoStringTable);
  EXPECT_EQ(none.ValueOf("FileVersion"), "");
  EXPECT_EQ(none.translations(), Strings{"040904e4"});

  for (VersionLayout layout : {VersionLayout::Wide, VersionLayout::Narrow}) {
    VersionResource foreign = ours(layout);
    // A root key one letter off is refused in both layouts: nothing is read, and the fixed
    // information equals what no bytes give.
    foreign.rootKey = "VS_VERSION_INFX";
    const TVerInfoObj info = read(foreign);
    EXPECT_EQ(info.status(), VerInfoStatus::ForeignRoot);
    EXPECT_TRUE(info.stringTables().empty());
    EXPECT_EQ(info.fixedFileInfo(), FixedFileInfo::fromBytes({}));
  }

  VersionResource noFixed = ours();
  noFixed.fixed.reset();
  const TVerInfoObj unfixed = read(noFixed);
  EXPECT_EQ(unfixed.status(), VerInfoStatus::Read);
  // A missing fixed part still counts as Read, with 52 zero bytes in its place.
  EXPECT_EQ(unfixed.fixedInfo(), (std::array<std::uint8_t, 52>{}));

  // An empty block is Missing rather than Unreadable.
  EXPECT_EQ(TVerInfoObj::fromBlock({}).status(), VerInfoStatus::Missing);
}

// Sets the 16-bit length of the block at `at`.
void setLength(std::vector<std::uint8_t>& block, std::size_t at, std::size_t length) {
  // Writes low byte first, keeping only the low 16 bits of the length.
  block[at] = static_cast<std::uint8_t>(length);
  block[at + 1] = static_cast<std::uint8_t>(length >> 8);
}

TEST(TVerInfoObj, MalformedBlocksAreUnreadable) {
  const std::vector<std::uint8_t> good = buildVersionBlock(ours());
  // Offsets in our own block: the root's value at 40, "StringFileInfo" at 92,
  // its table at 128, the table's first entry at 152.
  ASSERT_EQ(good[92 + 6], 'S');
  ASSERT_EQ(good[128 + 6], '0');
  ASSERT_EQ(good[152 + 6], 'C');
  struct Damage {
    const char* name;
    std::size_t at;
    std::size_t length;
  };
  const Damage cases[] = {
      {"root longer than the data", 0, good.size() + 1},
      {"root shorter than its header", 0, 3},
      {"root too short for the fixed information", 0, 60},
      {"child of length 0", 92, 0},
      {"child longer than the root", 92, 0xFFFF},
      {"child too short for its key", 92, 10},
      {"table of length 0", 128, 0},
      {"table longer than its parent", 128, 0x8000},
      {"entry of length 0", 152, 0},
      {"entry shorter than its header", 152, 2},
      {"entry longer than its table", 152, 0x4000},
  };
  // One bad length anywhere makes the whole block Unreadable: no table, translation, fixed byte or
  // value survives from the parts that were fine.
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    std::vector<std::uint8_t> block = good;
    setLength(block, d.at, d.length);
    const TVerInfoObj info = TVerInfoObj::fromBlock(block);
    EXPECT_EQ(info.status(), VerInfoStatus::Unreadable);
    EXPECT_TRUE(info.stringTables().empty());
    EXPECT_TRUE(info.translations().empty());
    EXPECT_EQ(info.fixedInfo(), (std::array<std::uint8_t, 52>{}));
    EXPECT_EQ(info.ValueOf("FileVersion"), "");
  }
}

TEST(TVerInfoObj, TruncatedAndMutatedBlocksNeverReadOutside) {
  const std::vector<std::uint8_t> good = buildVersionBlock(ours(VersionLayout::Narrow));
  // Every proper prefix of a good block is Unreadable, from a single byte up.
  for (std::size_t size = 1; size < good.size(); ++size) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
    EXPECT_EQ(TVerInfoObj::fromBlock(cut).status(), VerInfoStatus::Unreadable) << size;
  }
  // Every single byte changed to 0x00 and to 0xFF: whatever the result, the
  // reader stays inside the data (the sanitizer build checks) and ends.
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (std::uint8_t value : {0x00, 0xFF}) {
      std::vector<std::uint8_t> block = good;
      block[i] = value;
      const TVerInfoObj info = TVerInfoObj::fromBlock(block);
      // A non-empty block is never Missing, whatever byte was changed.
      EXPECT_NE(info.status(), VerInfoStatus::Missing);
    }
  }
}

TEST(TVerInfoObj, ValueWithoutTerminatorRunsToItsBlockEnd) {
  VersionResource r = ours(VersionLayout::Narrow);
  r.tables = {{"040904E4", {{"A", "abc"}}}};
  r.translations.clear();
  std::vector<std::uint8_t> block = buildVersionBlock(r);
  // The entry's value ends all four blocks: drop its terminator from each. The
  // entry is the header, "A", padding and "abc" with its terminator.
  const std::size_t entry = block.size() - 12;
  ASSERT_EQ(block[entry + 4], 'A');
  // The value's terminator is the last byte of the whole block, which is why pop_back drops it.
  ASSERT_EQ(block.back(), 0);
  block.pop_back();
  // In the narrow layout a key starts 4 bytes into its block, as the entry's 'A' at entry + 4
  // shows.
  const auto startOf = [&](std::string_view key) {
    return static_cast<std::size_t>(
               std::search(block.begin(), block.end(), key.begin(), key.end()) - block.begin()) -
           4;
  };
  for (std::size_t at : {std::size_t(0), startOf("StringFileInfo"), startOf("040904E4"), entry})
    setLength(block, at, block[at] + 256u * block[at + 1] - 1);
  const TVerInfoObj info = TVerInfoObj::fromBlock(block);
  EXPECT_EQ(info.status(), VerInfoStatus::Read);
  EXPECT_EQ(info.ValueOf("A"), "abc");
}

TEST(TVerInfoObj, ReadsTheProgramFile) {
  // This test program carries the project's version information, as the
  // programs do.
  const TVerInfoObj info(programPath());
  EXPECT_EQ(info.status(), VerInfoStatus::Read);
  EXPECT_TRUE(info.wideLayout());
  EXPECT_EQ(info.ValueOf("FileVersion"), "2.1.0.0");
  EXPECT_EQ(info.ValueOf("PubDate"), "August, 2002");
  // InternalName is this test program's own name rather than the programs'.
  EXPECT_EQ(info.ValueOf("InternalName"), "about_tests");
  EXPECT_EQ(info.translations(), Strings{"040904e4"});
  EXPECT_EQ(info.fixedFileInfo().signature, FixedFileInfo::kSignature);
  EXPECT_EQ(info.fixedFileInfo().fileVersionMS, 0x00020001u);
}

TEST(TVerInfoObj, FilesWithoutVersionInformation) {
  // A missing file and a file without version information are both Missing, not Unreadable.
  EXPECT_EQ(TVerInfoObj("/no/such/file").status(), VerInfoStatus::Missing);
  EXPECT_EQ(
      TVerInfoObj(std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "small.dat").status(),
      VerInfoStatus::Missing);
}

}  // namespace
