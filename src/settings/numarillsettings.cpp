#include "numarillsettings.h"

#include <algorithm>

#include "settingskeys.h"

TapeSettings chosenTapeFont(const TapeSettings& current,
                            const std::optional<std::string>& pickedFamily, int pointSize) {
  TapeSettings chosen = current;
  if (pickedFamily && !pickedFamily->empty()) chosen.fontName = *pickedFamily;
  chosen.fontSize =
      pointSize > 0 ? std::clamp(pointSize, MinTapeFontSize, MaxTapeFontSize) : MinTapeFontSize;
  return chosen;
}

TapeSettings readTapeSettings(const IniFile& ini) {
  const TapeSettings d;
  TapeSettings s;
  s.fontName = ini.readString(IniSection::TapeSettings, IniKey::FontName, d.fontName);
  s.fontSize = ini.readInteger(IniSection::TapeSettings, IniKey::FontSize, d.fontSize);
  return s;
}

void writeTapeSettings(IniFile& ini, const TapeSettings& s) {
  IniFile::Batch batch(ini);
  ini.writeString(IniSection::TapeSettings, IniKey::FontName, s.fontName);
  ini.writeInteger(IniSection::TapeSettings, IniKey::FontSize, s.fontSize);
  batch.commit();
}

std::string placementSection(std::string_view formName) {
  return std::string(formName) + std::string(IniSection::PlacementSuffix);
}

WindowPlacement readPlacement(const IniFile& ini, std::string_view section,
                              const WindowPlacement& current, PlacementSize size) {
  using namespace IniKey;
  WindowPlacement p = current;
  p.left = ini.readInteger(section, Left, current.left);
  p.top = ini.readInteger(section, Top, current.top);
  if (size == PlacementSize::WithSize) {
    p.right = ini.readInteger(section, Right, current.right);
    p.bottom = ini.readInteger(section, Bottom, current.bottom);
  }
  p.minX = ini.readInteger(section, MinX, current.minX);
  p.minY = ini.readInteger(section, MinY, current.minY);
  p.maxX = ini.readInteger(section, MaxX, current.maxX);
  p.maxY = ini.readInteger(section, MaxY, current.maxY);
  p.flags = ini.readInteger(section, Flags, current.flags);
  return p;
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
  ini.writeInteger(section, ShowCmd, int(p.showCmd));
  ini.writeInteger(section, Flags, p.flags);
  batch.commit();
}
