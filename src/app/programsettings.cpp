// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsettings.h"

#include <cctype>

#include "app/controller.h"
#include "settings/inipath.h"
#include "settings/placement.h"
#include "settings/settingskeys.h"

namespace {

// Strips trailing separators but keeps a lone root: "/home/u/docs//" becomes "/home/u/docs", and
// "/" stays "/".
std::string withoutTrailingSeparator(const std::filesystem::path& folder) {
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == std::filesystem::path::preferred_separator)
    text.pop_back();
  return text;
}

}  // namespace

MainSettings readMainSettings(const IniFile& ini, const std::filesystem::path& tapeFolderDefault) {
  // The key names are spelt out: IniKey's PasteAddWhere and PasteAddWhat would
  // hide the enumerations of the same names.
  const auto section = IniSection::Settings;
  // `d` holds the struct's defaults; each read falls back to the matching field of `d` when the
  // key is missing.
  const MainSettings d;
  MainSettings s;
  s.tapeVisible = ini.readBool(section, IniKey::TapeVisible, d.tapeVisible);
  s.keepTape = ini.readBool(section, IniKey::KeepTape, d.keepTape);
  s.fixFloat = displayModeFromCode(ini.readInteger(section, IniKey::FixFloat, int(d.fixFloat)));
  s.paste =
      pasteOptionsFromCodes(ini.readInteger(section, IniKey::PasteAddWhere, int(d.paste.where)),
                            ini.readInteger(section, IniKey::PasteAddWhat, int(d.paste.what)));
  s.tapeFolder =
      ini.readString(section, IniKey::TapeFolder, withoutTrailingSeparator(tapeFolderDefault));
  return s;
}

void writeMainSettings(IniFile& ini, const MainSettings& s) {
  IniFile::Batch batch(ini);
  const auto section = IniSection::Settings;
  ini.writeBool(section, IniKey::TapeVisible, s.tapeVisible);
  ini.writeInteger(section, IniKey::FixFloat, int(s.fixFloat));
  ini.writeInteger(section, IniKey::PasteAddWhere, int(s.paste.where));
  ini.writeInteger(section, IniKey::PasteAddWhat, int(s.paste.what));
  ini.writeString(section, IniKey::TapeFolder, s.tapeFolder);
  ini.writeBool(section, IniKey::KeepTape, s.keepTape);
  batch.commit();
}

// No batch is opened here, so the single key goes straight to the file when the option is toggled.
void writeKeepTapeSetting(IniFile& ini, bool keepTape) {
  ini.writeBool(IniSection::Settings, IniKey::KeepTape, keepTape);
}

PlatformSetting readPlatformSetting(const IniFile& ini) {
  return platformSettingOf(ini.readString(IniSection::Settings, IniKey::Platform, "auto"));
}

// The value and the name of the setting it maps to are compared in upper case, so "X11" and "Auto"
// are known. "wayland2" maps to Auto, and "WAYLAND2" differs from "AUTO", so a message is made. An
// empty value gives none.
std::optional<std::string> unknownPlatformMessage(const IniFile& ini) {
  const std::string value = ini.readString(IniSection::Settings, IniKey::Platform, "auto");
  const PlatformSetting setting = platformSettingOf(value);
  std::string known(platformSettingText(setting));
  for (char& c : known) c = char(std::toupper(static_cast<unsigned char>(c)));
  std::string folded = value;
  for (char& c : folded) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (value.empty() || folded == known) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  // Each byte outside 0x20..0x7E becomes "\x" and two lowercase hex digits: a tab shows as "\x09",
  // and UTF-8 "é" shows as "\xc3\xa9".
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    }
  }
  return "numarill: [Settings] Platform=" + shown +
         " is not known and was ignored (auto, x11 or wayland; auto is used)";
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
  s.special = SpecialConversion(ini.readInteger(section, Special, int(d.special)));
  s.operatorCode = ini.readInteger(section, Operator, d.operatorCode);
  return s;
}

void writeConversionSettings(IniFile& ini, const ConversionSettings& s) {
  using namespace IniKey;
  IniFile::Batch batch(ini);
  const auto section = IniSection::Conversion;
  ini.writeString(section, Category, s.category);
  ini.writeString(section, From, s.from);
  ini.writeString(section, To, s.to);
  ini.writeString(section, Factor, s.factor);
  ini.writeInteger(section, Special, int(s.special));
  ini.writeInteger(section, Operator, s.operatorCode);
  batch.commit();
}

StartSettings loadStartSettings(IniFile ini, const std::filesystem::path& programFolder,
                                Controller& controller,
                                const std::filesystem::path& documentsFolder) {
  // Every key below is read from the one copy of the file the batch holds;
  // nothing is written.
  const IniFile::Batch oneRead(ini);
  StartSettings start;
  // The TapeFolder default depends on where the settings file lies, which is why the file's own
  // path is passed.
  start.main = readMainSettings(ini, defaultTapeFolder(ini.path(), programFolder, documentsFolder));
  start.conversion = readConversionSettings(ini);
  start.tapeFont = readTapeSettings(ini);
  start.mainForm = readStoredPlacement(ini, placementSection(FormName::MainForm));
  start.tapeForm = readStoredPlacement(ini, placementSection(FormName::TapeForm));
  start.convForm = readStoredPlacement(ini, placementSection(FormName::ConvForm));
  // Only the main options and the conversion go to the controller. The font and the three
  // placements reach the windows through the returned struct.
  controller.applySettings(start.main);
  controller.TakeConversion(start.conversion);
  return start;
}

void saveExitSettings(IniFile& ini, const Controller& controller,
                      const ExitWindowSettings& windows) {
  // writeMainSettings and writeConversionSettings open batches of their own, which join this one,
  // so the whole save is written once, at the commit below.
  IniFile::Batch batch(ini);
  // A window that was never made leaves its part empty, and its section is not touched. Only the
  // main window's placement is saved without its size.
  if (windows.convForm)
    SavePlacement(ini, FormName::ConvForm, *windows.convForm, PlacementSize::WithSize);
  if (windows.mainForm)
    SavePlacement(ini, FormName::MainForm, *windows.mainForm, PlacementSize::WithoutSize);
  writeMainSettings(ini, controller.settings());
  writeConversionSettings(ini, controller.conversion());
  if (windows.tapeForm)
    SavePlacement(ini, FormName::TapeForm, *windows.tapeForm, PlacementSize::WithSize);
  if (windows.tapeFont) writeTapeSettings(ini, *windows.tapeFont);
  batch.commit();
}
