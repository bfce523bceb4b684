#include "numarillsettings.h"

#include "settingskeys.h"

namespace {

int inRangeOrZero(int value, int highest) { return value >= 0 && value <= highest ? value : 0; }

std::string withoutTrailingSeparator(const std::filesystem::path& folder) {
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == std::filesystem::path::preferred_separator)
    text.pop_back();
  return text;
}

}  // namespace

MainSettings readMainSettings(const IniFile& ini, const std::filesystem::path& programFolder) {
  using namespace IniKey;
  const auto section = IniSection::Settings;
  MainSettings s;
  s.tapeVisible = ini.readBool(section, TapeVisible, true);
  s.fixFloat = inRangeOrZero(ini.readInteger(section, FixFloat, 0), 4);
  s.pasteAddWhere = inRangeOrZero(ini.readInteger(section, PasteAddWhere, 0), 2);
  s.pasteAddWhat = inRangeOrZero(ini.readInteger(section, PasteAddWhat, 0), 3);
  s.tapeFolder = ini.readString(section, TapeFolder, withoutTrailingSeparator(programFolder));
  return s;
}

void writeMainSettings(IniFile& ini, const MainSettings& s) {
  using namespace IniKey;
  const auto section = IniSection::Settings;
  ini.writeBool(section, TapeVisible, s.tapeVisible);
  ini.writeInteger(section, FixFloat, s.fixFloat);
  ini.writeInteger(section, PasteAddWhere, s.pasteAddWhere);
  ini.writeInteger(section, PasteAddWhat, s.pasteAddWhat);
  ini.writeString(section, TapeFolder, s.tapeFolder);
}

ConversionSettings readConversionSettings(const IniFile& ini) {
  using namespace IniKey;
  const auto section = IniSection::Conversion;
  const ConversionSettings d;
  ConversionSettings s;
  s.category = ini.readString(section, Category, d.category);
  s.from = ini.readString(section, From, d.from);
  s.to = ini.readString(section, To, d.to);
  s.factor = ini.readString(section, Factor, d.factor);
  s.special = ini.readInteger(section, Special, d.special);
  s.operatorCode = ini.readInteger(section, Operator, d.operatorCode);
  return s;
}

void writeConversionSettings(IniFile& ini, const ConversionSettings& s) {
  using namespace IniKey;
  const auto section = IniSection::Conversion;
  ini.writeString(section, Category, s.category);
  ini.writeString(section, From, s.from);
  ini.writeString(section, To, s.to);
  ini.writeString(section, Factor, s.factor);
  ini.writeInteger(section, Special, s.special);
  ini.writeInteger(section, Operator, s.operatorCode);
}

TapeSettings readTapeSettings(const IniFile& ini) {
  const TapeSettings d;
  TapeSettings s;
  s.fontName = ini.readString(IniSection::TapeSettings, IniKey::FontName, d.fontName);
  s.fontSize = ini.readInteger(IniSection::TapeSettings, IniKey::FontSize, d.fontSize);
  return s;
}

void writeTapeSettings(IniFile& ini, const TapeSettings& s) {
  ini.writeString(IniSection::TapeSettings, IniKey::FontName, s.fontName);
  ini.writeInteger(IniSection::TapeSettings, IniKey::FontSize, s.fontSize);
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
  ini.writeInteger(section, ShowCmd, p.showCmd);
  ini.writeInteger(section, Flags, p.flags);
}
