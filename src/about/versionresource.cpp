// SPDX-License-Identifier: GPL-3.0-or-later
#include "versionresource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "textcodec.h"

namespace {

// Each block's length field holds 16 bits, so no block, the root included, may exceed 65535 bytes.
constexpr std::size_t kMaxBlock = 0xFFFF;

// Writes the low 16 bits of value little-endian at out[at] and out[at + 1]; both bytes must
// already exist.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Appends zeros until the bytes written since start are a multiple of 4; with start 0 and size 6
// it appends two.
void pad4(std::vector<std::uint8_t>& out, std::size_t start) {
  while ((out.size() - start) % 4 != 0) out.push_back(0);
}

// Writes one block starting at out.size(); `value` and `children` fill it.
class BlockWriter {
 public:
  // Writes the header at once: length placeholder, value length, in the wide layout a type word (1
  // for text, 0 for binary), then the key and its padding. The total length is filled in only by
  // the destructor.
  BlockWriter(std::vector<std::uint8_t>& out, bool& overflow, VersionLayout layout,
              const std::string& key, std::size_t valueLength, bool text)
      : m_out(out), m_overflow(overflow), m_layout(layout), m_start(out.size()) {
    m_out.resize(m_start + 4, 0);
    put16(m_out, m_start + 2, valueLength);
    if (layout == VersionLayout::Wide) {
      m_out.push_back(text ? 1 : 0);
      m_out.push_back(0);
    }
    appendText(key);
    pad4(m_out, m_start);
  }
  // Runs when the writer leaves scope, after every child has been appended, so nested writers must
  // end innermost first; overflow is recorded in the shared flag, not thrown from a destructor.
  ~BlockWriter() {
    if (m_out.size() - m_start > kMaxBlock) m_overflow = true;
    put16(m_out, m_start, m_out.size() - m_start);
  }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void appendText(const std::string& utf8) {
    if (m_layout == VersionLayout::Wide) {
      for (char16_t u : TextCodec::utf8ToUtf16(utf8)) {
        m_out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        m_out.push_back(static_cast<std::uint8_t>(u >> 8));
      }
      m_out.push_back(0);
      m_out.push_back(0);
    } else {
      for (char c : TextCodec::utf8ToLatin1(utf8)) m_out.push_back(static_cast<std::uint8_t>(c));
      m_out.push_back(0);
    }
  }
  // Children start on a multiple of 4 from the block's start.
  void alignChild() { pad4(m_out, m_start); }

 private:
  std::vector<std::uint8_t>& m_out;
  bool& m_overflow;
  VersionLayout m_layout;
  std::size_t m_start;
};

// For "1.0" both layouts give 4: three units or bytes plus the terminator.
std::size_t textValueLength(VersionLayout layout, const std::string& utf8) {
  // Characters with the terminator in the wide layout, bytes in the narrow one.
  return layout == VersionLayout::Wide ? TextCodec::utf8ToUtf16(utf8).size() + 1
                                       : TextCodec::utf8ToLatin1(utf8).size() + 1;
}

// Reads up to four dot-separated decimal numbers; missing or unreadable parts stay 0, so "2.1"
// gives {2, 1, 0, 0} and "2.x.3" gives {2, 0, 0, 0}.
std::array<std::uint32_t, 4> versionParts(const std::string& version) {
  std::array<std::uint32_t, 4> parts{};
  const char* p = version.data();
  const char* end = p + version.size();
  for (std::uint32_t& part : parts) {
    // When no digits are found, from_chars leaves part at 0 and returns p unchanged, and the test
    // below then stops the loop.
    p = std::from_chars(p, end, part).ptr;
    if (p == end || *p != '.') break;
    ++p;
  }
  return parts;
}

}  // namespace

std::vector<std::uint8_t> buildVersionBlock(const VersionResource& r) {
  std::vector<std::uint8_t> out;
  bool overflow = false;
  {
    // The root's value is the fixed information, so its value length is FixedFileInfo::kSize or 0,
    // and its type word is 0.
    BlockWriter root(out, overflow, r.layout, r.rootKey, r.fixed ? FixedFileInfo::kSize : 0, false);
    if (r.fixed) {
      const auto bytes = r.fixed->bytes();
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
    root.alignChild();
    {
      // StringFileInfo is written even when there are no tables.
      BlockWriter strings(out, overflow, r.layout, "StringFileInfo", 0, true);
      for (const VersionStringTable& table : r.tables) {
        strings.alignChild();
        BlockWriter t(out, overflow, r.layout, table.name, 0, true);
        // Each table and entry writer ends at its closing brace, so lengths are patched innermost
        // first.
        for (const auto& [key, value] : table.entries) {
          t.alignChild();
          BlockWriter entry(out, overflow, r.layout, key, textValueLength(r.layout, value), true);
          // The entry's value is its text, appended after the key's padding.
          entry.appendText(value);
        }
      }
    }
    // VarFileInfo is left out entirely when there are no translations.
    if (!r.translations.empty()) {
      root.alignChild();
      BlockWriter var(out, overflow, r.layout, "VarFileInfo", 0, true);
      var.alignChild();
      // Value length in bytes: two 16-bit words per pair, so one translation gives 4.
      BlockWriter translation(out, overflow, r.layout, "Translation", 4 * r.translations.size(),
                              false);
      for (const auto& [language, codePage] : r.translations) {
        // Language first, then code page, each little-endian: 0x0409 is written as 09 04.
        for (std::uint16_t v : {language, codePage}) {
          out.push_back(static_cast<std::uint8_t>(v & 0xFF));
          out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
      }
    }
  }
  // Checked after the root's scope has closed, so every writer has recorded its length; on
  // overflow the built bytes are discarded.
  if (overflow) throw std::length_error("Version information is larger than 65535 bytes");
  return out;
}

VersionResource numarillVersionResource(const std::string& version, const std::string& pubDate,
                                        const std::string& internalName,
                                        const std::string& originalFilename,
                                        std::uint32_t fileFlags) {
  const std::array<std::uint32_t, 4> v = versionParts(version);
  FixedFileInfo fixed;
  fixed.fileVersionMS = fixed.productVersionMS = (v[0] << 16) | (v[1] & 0xFFFF);
  fixed.fileVersionLS = fixed.productVersionLS = (v[2] << 16) | (v[3] & 0xFFFF);
  fixed.fileFlags = fileFlags;

  VersionResource r;
  r.fixed = fixed;
  // The table name spells in hexadecimal the same language and code page as the translation pushed
  // below.
  r.tables.push_back({"040904E4",
                      {{"CompanyName", "Kestrin"},
                       {"FileDescription", "Numarill adding-machine calculator"},
                       {"FileVersion", version},
                       {"InternalName", internalName},
                       {"LegalCopyright", "Copyright \u00A9 2002 Kestrin"},
                       {"LegalTrademarks", "Numarill is a trademark of Kestrin"},
                       {"OriginalFilename", originalFilename},
                       {"ProductName", "Numarill"},
                       {"ProductVersion", version},
                       {"Comments", "Written by the Numarill team at Kestrin"},
                       {"PubDate", pubDate}}});
  r.translations.push_back({0x0409, 0x04E4});
  return r;
}
