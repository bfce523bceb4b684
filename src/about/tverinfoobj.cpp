// SPDX-License-Identifier: GPL-3.0-or-later
#include "tverinfoobj.h"

#include <algorithm>
#include <cstdio>

#include "elfsection.h"
#include "textcodec.h"

namespace {

// Thrown inside the reader when a length or an offset does not fit.
struct Malformed {};

constexpr std::size_t round4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// One block's header as read: all offsets are absolute in the data.
struct Header {
  std::size_t start = 0;
  std::size_t end = 0;  // start + total length
  std::size_t valueLength = 0;
  std::size_t valueOffset = 0;
  std::string key;
};

class BlockReader {
 public:
  BlockReader(std::span<const std::uint8_t> data, bool wide) : m_data(data), m_wide(wide) {}

  std::size_t u16(std::size_t at, std::size_t limit) const {
    if (at >= limit || limit - at < 2) throw Malformed{};
    return std::size_t(m_data[at]) | std::size_t(m_data[at + 1]) << 8;
  }

  // The zero-terminated key at `at`, which must end before `limit`, and the
  // offset just past its terminator.
  std::pair<std::string, std::size_t> key(std::size_t at, std::size_t limit) const {
    std::pair<std::string, std::size_t> k;
    if (!text(at, limit, k)) throw Malformed{};
    return k;
  }

  // A string value: up to its terminator, or to the end of its block when the
  // terminator is missing; empty when the value lies past the block.
  std::string value(std::size_t at, std::size_t limit) const {
    std::pair<std::string, std::size_t> v;
    text(at, limit, v);
    return v.first;
  }

  // Reads a zero-terminated text within [at, limit) into `out` (the text and
  // the offset past the terminator). Returns whether the terminator was found;
  // without it `out` holds everything up to `limit`.
  bool text(std::size_t at, std::size_t limit, std::pair<std::string, std::size_t>& out) const {
    if (m_wide) {
      std::u16string units;
      std::size_t i = at;
      for (; i < limit && limit - i >= 2; i += 2) {
        const auto u = static_cast<char16_t>(m_data[i] | m_data[i + 1] << 8);
        if (u == 0) {
          out = {TextCodec::utf16ToUtf8(units), i + 2};
          return true;
        }
        units += u;
      }
      out = {TextCodec::utf16ToUtf8(units), i};
    } else {
      std::string bytes;
      std::size_t i = at;
      for (; i < limit; ++i) {
        if (m_data[i] == 0) {
          out = {TextCodec::latin1ToUtf8(bytes), i + 1};
          return true;
        }
        bytes += static_cast<char>(m_data[i]);
      }
      out = {TextCodec::latin1ToUtf8(bytes), i};
    }
    return false;
  }

  // The header of the block at `at`, which must lie wholly before `limit`.
  Header header(std::size_t at, std::size_t limit) const {
    const std::size_t keyStart = m_wide ? 6 : 4;
    if (at >= limit || limit - at < keyStart) throw Malformed{};
    Header h;
    h.start = at;
    const std::size_t length = u16(at, limit);
    if (length < keyStart || length > limit - at) throw Malformed{};
    h.end = at + length;
    h.valueLength = u16(at + 2, limit);
    const auto [name, afterKey] = key(at + keyStart, h.end);
    h.key = name;
    h.valueOffset = at + round4(afterKey - at);
    return h;
  }

 private:
  std::span<const std::uint8_t> m_data;
  bool m_wide;
};

int priority(const TVerLangObj& table) {
  if (table.name() == TVerInfoObj::kPreferredLanguage) return 3;
  if (table.name().compare(0, 4, TVerInfoObj::kPreferredLanguage.substr(0, 4)) == 0) return 2;
  return 1;
}

std::string translationText(std::size_t language, std::size_t codePage) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4x%.4x", static_cast<unsigned>(language),
                static_cast<unsigned>(codePage));
  return text;
}

}  // namespace

TVerInfoObj::TVerInfoObj(const std::filesystem::path& fileName) {
  const ElfSection section = readElfSection(fileName, kSectionName, 0xFFFF);
  switch (section.result) {
    case ElfSection::Found:
      read(section.bytes);
      break;
    case ElfSection::DataUnreadable:
      m_status = VerInfoStatus::Unreadable;
      break;
    case ElfSection::NotFound:
      break;
  }
}

TVerInfoObj TVerInfoObj::fromBlock(std::span<const std::uint8_t> block) {
  TVerInfoObj info;
  info.read(block);
  return info;
}

void TVerInfoObj::read(std::span<const std::uint8_t> data) {
  m_status = VerInfoStatus::Missing;
  if (data.empty()) return;
  m_status = VerInfoStatus::Unreadable;
  try {
    if (data.size() < 4) throw Malformed{};
    const std::size_t rootLength = std::size_t(data[0]) | std::size_t(data[1]) << 8;
    if (rootLength < 4 || rootLength > data.size()) throw Malformed{};
    const std::span<const std::uint8_t> block = data.first(rootLength);

    // The wide layout has the key, as UTF-16, after a type word.
    std::pair<std::string, std::size_t> wideKey;
    m_wide = BlockReader(block, true).text(6, block.size(), wideKey) &&
             wideKey.first == "VS_VERSION_INFO";
    const BlockReader reader(block, m_wide);
    const Header root = reader.header(0, block.size());
    m_status = VerInfoStatus::ForeignRoot;
    if (root.key != "VS_VERSION_INFO") return;

    if (root.valueLength != 0) {
      if (root.valueOffset > root.end || root.end - root.valueOffset < FixedFileInfo::kSize)
        throw Malformed{};
      std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(root.valueOffset),
                  FixedFileInfo::kSize, m_fixed.begin());
    }

    for (std::size_t c = round4(root.valueOffset + root.valueLength); c < root.end;) {
      const Header child = reader.header(c, root.end);
      if (child.key == "StringFileInfo") {
        for (std::size_t t = child.valueOffset; t < child.end;) {
          const Header table = reader.header(t, child.end);
          std::vector<std::pair<std::string, std::string>> entries;
          for (std::size_t e = table.valueOffset; e < table.end;) {
            const Header entry = reader.header(e, table.end);
            entries.emplace_back(entry.key, reader.value(entry.valueOffset, entry.end));
            e = round4(entry.end);
          }
          addTable(TVerLangObj(table.key, std::move(entries)));
          t = round4(table.end);
        }
      } else if (child.key == "VarFileInfo") {
        const std::size_t first = round4(child.valueOffset + child.valueLength);
        if (first < child.end) {
          const Header var = reader.header(first, child.end);
          for (std::size_t v = var.valueOffset; v < var.end && var.end - v >= 4; v += 4)
            m_translations.push_back(
                translationText(reader.u16(v, var.end), reader.u16(v + 2, var.end)));
        }
      }
      c = round4(child.end);
    }
    m_status = m_tables.empty() ? VerInfoStatus::NoStringTable : VerInfoStatus::Read;
  } catch (const Malformed&) {
    m_tables.clear();
    m_translations.clear();
    m_fixed.fill(0);
    m_status = VerInfoStatus::Unreadable;
  }
}

void TVerInfoObj::addTable(TVerLangObj table) {
  if (!m_tables.empty() && priority(table) > priority(m_tables.front()))
    m_tables.insert(m_tables.begin(), std::move(table));
  else
    m_tables.push_back(std::move(table));
}

std::string TVerInfoObj::ValueOf(std::string_view name) const {
  if (m_tables.empty()) return {};
  return m_tables.front().valueOf(name).value_or(std::string());
}
