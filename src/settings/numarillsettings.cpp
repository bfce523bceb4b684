// SPDX-License-Identifier: GPL-3.0-or-later
#include "numarillsettings.h"

#include <algorithm>
#include <string_view>

#include "settingskeys.h"

namespace {

// Whether the text is well-formed UTF-8: no stray continuation byte, no cut or
// overlong sequence, no surrogate and nothing beyond U+10FFFF.
bool isUtf8(std::string_view text) {
  // Each pass checks one sequence: the lead byte fixes its length and gives its payload bits, and
  // each continuation byte then adds six bits. For example, C3 A9 has lead C3, so length 2 and
  // code 0x03, and then (0x03 << 6) | 0x29 = 0xE9.
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Fewer bytes remain than the lead byte announces, so the sequence is cut off.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if ((byte & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte & 0x3F);
    }
    // Rejects overlong three- and four-byte forms (E0 80 80 gives 0, below 0x800), values past
    // U+10FFFF (F4 90 80 80) and the surrogates that ED A0..BF would encode.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

}  // namespace

TapeSettings chosenTapeFont(const TapeSettings& current,
                            const std::optional<std::string>& pickedFamily, int pointSize) {
  TapeSettings chosen = current;
  // An empty family counts as no pick, so the stored name stays.
  if (pickedFamily && !pickedFamily->empty()) chosen.fontName = *pickedFamily;
  // A size of 20 becomes 16 and 12 stays 12, but 0 or a negative size gives 8, not the stored
  // size.
  chosen.fontSize =
      pointSize > 0 ? std::clamp(pointSize, MinTapeFontSize, MaxTapeFontSize) : MinTapeFontSize;
  return chosen;
}

TapeSettings readTapeSettings(const IniFile& ini) {
  // A default-built TapeSettings supplies the fallback for each missing key and the replacement
  // for each bad value.
  const TapeSettings d;
  TapeSettings s;
  s.fontName = ini.readString(IniSection::TapeSettings, IniKey::FontName, d.fontName);
  s.fontSize = ini.readInteger(IniSection::TapeSettings, IniKey::FontSize, d.fontSize);
  // A name that is not text would come back from the font as replacement
  // characters and be written so; a size of no points would show a 1-point font.
  if (!isUtf8(s.fontName)) s.fontName = d.fontName;
  // Only sizes of no points are replaced, so a stored 3 stays 3. A stored 5000 is then cut to 200.
  if (s.fontSize <= 0) s.fontSize = d.fontSize;
  s.fontSize = std::min(s.fontSize, MaxStoredTapeFontSize);
  return s;
}

void writeTapeSettings(IniFile& ini, const TapeSettings& s) {
  // Both keys go through one batch, so the file is written once, at commit.
  IniFile::Batch batch(ini);
  ini.writeString(IniSection::TapeSettings, IniKey::FontName, s.fontName);
  ini.writeInteger(IniSection::TapeSettings, IniKey::FontSize, s.fontSize);
  batch.commit();
}

std::string placementSection(std::string_view formName) {
  return std::string(formName) + std::string(IniSection::PlacementSuffix);
}

StoredPlacement readStoredPlacement(const IniFile& ini, std::string_view section) {
  using namespace IniKey;
  const auto read = [&](std::string_view key) {
    // Each key is read as text and parsed, so a missing key (read as "") and a non-integer value
    // both give an empty optional.
    return parseIniInteger(ini.readString(section, key, ""));
  };
  StoredPlacement s;
  s.exists = ini.sectionExists(section);
  // Without the section every optional stays empty, and placementFrom then keeps all of `current`.
  if (!s.exists) return s;
  s.left = read(Left);
  s.top = read(Top);
  s.right = read(Right);
  s.bottom = read(Bottom);
  s.minX = read(MinX);
  s.minY = read(MinY);
  s.maxX = read(MaxX);
  s.maxY = read(MaxY);
  s.flags = read(Flags);
  return s;
}

StoredPlacement storedPlacementOf(const WindowPlacement& p) {
  // Aggregate initialisation follows the declaration order of StoredPlacement: exists, then the
  // nine values. ShowCmd has no field, so it is not carried.
  return {true, p.left, p.top, p.right, p.bottom, p.minX, p.minY, p.maxX, p.maxY, p.flags};
}

WindowPlacement placementFrom(const StoredPlacement& stored, const WindowPlacement& current,
                              PlacementSize size) {
  // Starting from `current` carries its showCmd through, because StoredPlacement holds none.
  WindowPlacement p = current;
  p.left = stored.left.value_or(current.left);
  p.top = stored.top.value_or(current.top);
  if (size == PlacementSize::WithSize) {
    p.right = stored.right.value_or(current.right);
    p.bottom = stored.bottom.value_or(current.bottom);
  }
  p.minX = stored.minX.value_or(current.minX);
  p.minY = stored.minY.value_or(current.minY);
  p.maxX = stored.maxX.value_or(current.maxX);
  p.maxY = stored.maxY.value_or(current.maxY);
  p.flags = stored.flags.value_or(current.flags);
  return p;
}

WindowPlacement readPlacement(const IniFile& ini, std::string_view section,
                              const WindowPlacement& current, PlacementSize size) {
  return placementFrom(readStoredPlacement(ini, section), current, size);
}

void writePlacement(IniFile& ini, std::string_view section, const WindowPlacement& p,
                    PlacementSize size) {
  using namespace IniKey;
  IniFile::Batch batch(ini);
  ini.writeInteger(section, Left, p.left);
  ini.writeInteger(section, Top, p.top);
  if (size == PlacementSize::WithSize) {
    ini.writeInteger(section, Right, p.right);
    ini.writeInteger(section, Bottom, p.bottom);
  }
  ini.writeInteger(section, MinX, p.minX);
  ini.writeInteger(section, MinY, p.minY);
  ini.writeInteger(section, MaxX, p.maxX);
  ini.writeInteger(section, MaxY, p.maxY);
  // The show state is stored as its enum value, so Maximized is written as 3.
  ini.writeInteger(section, ShowCmd, int(p.showCmd));
  ini.writeInteger(section, Flags, p.flags);
  batch.commit();
}
