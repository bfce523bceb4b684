// SPDX-License-Identifier: GPL-3.0-or-later
#include "elfsection.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <optional>

namespace {

constexpr std::uint32_t kNoBits = 8;              // a section that occupies no file space
constexpr std::uint16_t kExtendedIndex = 0xFFFF;  // the real index is in section 0
// A bound on the section count, far above any real program, so that a damaged
// count cannot make the search run for long.
constexpr std::uint64_t kMaxSections = 1 << 16;

// Bounded, checked reads at absolute offsets of a seekable stream.
class FileBytes {
 public:
  // The stream is measured once by seeking to its end; a failed seek, or tellg's -1, leaves the
  // size at zero, so every later read fails fits.
  explicit FileBytes(std::istream& in) : m_in(in) {
    m_in.seekg(0, std::ios::end);
    const std::streamoff end = m_in.tellg();
    m_size = m_in && end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }

  std::uint64_t size() const { return m_size; }

  bool fits(std::uint64_t offset, std::uint64_t count) const {
    // Written as a subtraction so that offset plus count cannot overflow; a count of zero fits at
    // any offset up to the size.
    return offset <= m_size && count <= m_size - offset;
  }

  bool read(std::uint64_t offset, std::size_t count, std::uint8_t* out) {
    if (!fits(offset, count)) return false;
    // Clearing first lets a read follow one that hit end of file; a short read shows in gcount,
    // not in the stream state.
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    m_in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return m_in.gcount() == static_cast<std::streamsize>(count);
  }

 private:
  std::istream& m_in;
  std::uint64_t m_size = 0;
};

// Field access in the file's byte order.
class Fields {
 public:
  explicit Fields(bool bigEndian) : m_big(bigEndian) {}
  std::uint64_t get(const std::uint8_t* p, int bytes) const {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
      // bytes is at most 8. Read as two bytes, 0x12 0x34 gives 0x3412 little-endian and 0x1234
      // big-endian.
      const int shift = 8 * (m_big ? bytes - 1 - i : i);
      v |= std::uint64_t(p[i]) << shift;
    }
    return v;
  }

 private:
  bool m_big;
};

struct SectionHeader {
  std::uint64_t name = 0;
  std::uint64_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t link = 0;
};

class ElfReader {
 public:
  explicit ElfReader(std::istream& in) : m_file(in), m_fields(false) {}

  bool open() {
    std::uint8_t ident[16];
    if (!m_file.read(0, sizeof ident, ident)) return false;
    if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F') return false;
    // Byte 4 of the identification gives the word size and byte 5 the byte order; any other value
    // rejects the file.
    if (ident[4] != 1 && ident[4] != 2) return false;  // 32-bit or 64-bit
    if (ident[5] != 1 && ident[5] != 2) return false;  // little- or big-endian
    m_64 = ident[4] == 2;
    m_fields = Fields(ident[5] == 2);

    std::uint8_t header[64];
    const std::size_t headerSize = m_64 ? 64 : 52;
    if (!m_file.read(0, headerSize, header)) return false;
    const auto f = [&](std::size_t at, int bytes) { return m_fields.get(header + at, bytes); };
    m_tableOffset = m_64 ? f(0x28, 8) : f(0x20, 4);
    m_entrySize = m_64 ? f(0x3A, 2) : f(0x2E, 2);
    m_count = m_64 ? f(0x3C, 2) : f(0x30, 2);
    m_namesIndex = m_64 ? f(0x3E, 2) : f(0x32, 2);
    if (m_tableOffset == 0) return false;  // no section table
    // An entry shorter than a section header of its layout would make section read into the next
    // entry; a longer one only widens the stride.
    if (m_entrySize < (m_64 ? 64u : 40u)) return false;

    // Large files keep the real count and name-table index in section 0.
    if (m_count == 0 || m_namesIndex == kExtendedIndex) {
      // checkCount is off because m_count may still be zero here.
      const std::optional<SectionHeader> zero = section(0, /*checkCount=*/false);
      if (!zero) return false;
      if (m_count == 0) m_count = zero->size;
      if (m_namesIndex == kExtendedIndex) m_namesIndex = zero->link;
    }
    // With at most 65536 entries of at most 65535 bytes each, the product on the next line cannot
    // overflow.
    if (m_count == 0 || m_count > kMaxSections || m_namesIndex >= m_count) return false;
    if (!m_file.fits(m_tableOffset, m_count * m_entrySize)) return false;
    const std::optional<SectionHeader> names = section(m_namesIndex);
    // nameIs relies on this check: it bounds a name only by m_names.size and reads it at
    // m_names.offset.
    if (!names || names->type == kNoBits || !m_file.fits(names->offset, names->size)) return false;
    m_names = *names;
    return true;
  }

  std::uint64_t count() const { return m_count; }

  std::optional<SectionHeader> section(std::uint64_t index, bool checkCount = true) {
    if (checkCount && index >= m_count) return std::nullopt;
    std::uint8_t raw[64];
    const std::size_t size = m_64 ? 64 : 40;
    // Keeps m_tableOffset + index * m_entrySize from wrapping; m_entrySize is at least 40 after
    // open, so the division is defined.
    if (index > (UINT64_MAX - m_tableOffset) / m_entrySize) return std::nullopt;
    if (!m_file.read(m_tableOffset + index * m_entrySize, size, raw)) return std::nullopt;
    const auto f = [&](std::size_t at, int bytes) { return m_fields.get(raw + at, bytes); };
    SectionHeader h;
    h.name = f(0, 4);
    h.type = f(4, 4);
    h.offset = m_64 ? f(0x18, 8) : f(0x10, 4);
    h.size = m_64 ? f(0x20, 8) : f(0x14, 4);
    h.link = m_64 ? f(0x28, 4) : f(0x18, 4);
    return h;
  }

  bool nameIs(const SectionHeader& h, std::string_view name) {
    // The name and its terminator must lie inside the name table.
    const std::uint64_t length = name.size() + 1;
    // Tested in this order so that m_names.size - h.name cannot underflow. For "abc", four bytes
    // are read and the fourth must be zero, so a stored "abcd" does not match.
    if (h.name > m_names.size || length > m_names.size - h.name) return false;
    std::vector<std::uint8_t> stored(length);
    if (!m_file.read(m_names.offset + h.name, stored.size(), stored.data())) return false;
    return std::equal(name.begin(), name.end(), stored.begin()) && stored.back() == 0;
  }

  bool readData(const SectionHeader& h, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    // The whole section must lie in the file even when maxBytes reads less of it, so a truncated
    // section gives DataUnreadable rather than being cut short.
    if (h.type == kNoBits || !m_file.fits(h.offset, h.size)) return false;
    out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(h.size, maxBytes)));
    return m_file.read(h.offset, out.size(), out.data());
  }

 private:
  FileBytes m_file;
  Fields m_fields;
  bool m_64 = false;
  std::uint64_t m_tableOffset = 0;
  std::uint64_t m_entrySize = 0;
  std::uint64_t m_count = 0;
  std::uint64_t m_namesIndex = 0;
  SectionHeader m_names;
};

}  // namespace

ElfSection readElfSection(std::istream& file, std::string_view name, std::size_t maxBytes) {
  ElfSection result;
  ElfReader elf(file);
  if (!elf.open()) return result;
  // Sections are visited in table order and the first one with the name wins; a header that cannot
  // be read ends the search as NotFound.
  for (std::uint64_t i = 0; i < elf.count(); ++i) {
    const std::optional<SectionHeader> h = elf.section(i);
    if (!h) return result;
    if (!elf.nameIs(*h, name)) continue;
    // A matching section of size zero gives NotFound, not Found with no bytes.
    if (h->size == 0) return result;
    result.result =
        elf.readData(*h, maxBytes, result.bytes) ? ElfSection::Found : ElfSection::DataUnreadable;
    if (result.result != ElfSection::Found) result.bytes.clear();
    return result;
  }
  return result;
}

ElfSection readElfSection(const std::filesystem::path& file, std::string_view name,
                          std::size_t maxBytes) {
  std::error_code ec;
  // A path that is missing, not a regular file, or cannot be opened gives a default ElfSection,
  // which is NotFound; ec keeps is_regular_file from throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return readElfSection(in, name, maxBytes);
}
