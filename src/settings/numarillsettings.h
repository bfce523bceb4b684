#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "inifile.h"

// Typed access to the keys of the settings file, each with its default and the
// range rules of the program. Every reader reads its keys one by one from the
// file; every writer writes them in the file's order and stops at the first
// failed write, whose NumarillError it passes on.

// [Settings]: the main window's options.
struct MainSettings {
  bool tapeVisible = true;
  int fixFloat = 0;       // display format 0..4; anything else reads as 0
  int pasteAddWhere = 0;  // 0..2; anything else reads as 0
  int pasteAddWhat = 0;   // 0..3; anything else reads as 0
  std::string tapeFolder; // initial folder of the tape dialogs
};
// tapeFolder defaults to the program's folder, without a trailing separator.
MainSettings readMainSettings(const IniFile& ini, const std::filesystem::path& programFolder);
void writeMainSettings(IniFile& ini, const MainSettings& settings);

// [Conversion]: the conversion on the Convert key.
struct ConversionSettings {
  std::string category = "length";
  std::string from = "feet";
  std::string to = "inches";
  std::string factor = "12";
  int special = 0;
  int operatorCode = 11;  // the event code of multiply
};
ConversionSettings readConversionSettings(const IniFile& ini);
void writeConversionSettings(IniFile& ini, const ConversionSettings& settings);

// [Tape Settings]: the tape window's font.
struct TapeSettings {
  std::string fontName = "MS Sans Serif";
  int fontSize = 8;  // points
};
TapeSettings readTapeSettings(const IniFile& ini);
void writeTapeSettings(IniFile& ini, const TapeSettings& settings);

// A window's placement as the placement sections store it, in pixels: the
// normal (restored) rectangle, the minimised and maximised positions, the show
// state when saved and the placement flags.
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int minX = 0;
  int minY = 0;
  int maxX = 0;
  int maxY = 0;
  int showCmd = 0;
  int flags = 0;

  bool operator==(const WindowPlacement&) const = default;
};

// Whether a placement section holds the window's size (Right and Bottom).
enum class PlacementSize { WithoutSize, WithSize };

// The placement section of a window: its object name followed by " Settings".
std::string placementSection(std::string_view formName);
// Reads a placement section. Each key missing or unreadable keeps the value of
// `current`; Right and Bottom are read only with size, and ShowCmd never: a
// window always comes back in its normal rectangle.
WindowPlacement readPlacement(const IniFile& ini, std::string_view section,
                              const WindowPlacement& current, PlacementSize size);
// Writes Left, Top, with size Right and Bottom, then MinX, MinY, MaxX, MaxY,
// ShowCmd and flags.
void writePlacement(IniFile& ini, std::string_view section, const WindowPlacement& placement,
                    PlacementSize size);
