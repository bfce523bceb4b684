#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "inifile.h"

// Typed access to the keys of the settings file that belong to the windows
// themselves, each with its default: the tape window's font and the placement
// of a window. (The main window's options and the conversion are the
// controller's: app/programsettings.h.) Every reader reads its keys one by one
// from the file. Every writer writes its keys in the file's order with one write
// of the file (an IniFile::Batch, which joins a batch that runs already); a
// failed write raises NumarillError and leaves the file as it was.

// [Tape Settings]: the tape window's font.
struct TapeSettings {
  std::string fontName = "MS Sans Serif";
  int fontSize = 8;  // points

  bool operator==(const TapeSettings&) const = default;
};
// The sizes the tape font dialog offers, in points.
inline constexpr int MinTapeFontSize = 8;
inline constexpr int MaxTapeFontSize = 16;

// The tape font after the font dialog: the family the user picked there, or the
// stored name unchanged when no other family was picked (a family the system
// lacks keeps its name), and the size clamped to 8..16 points (8 for none).
TapeSettings chosenTapeFont(const TapeSettings& current,
                            const std::optional<std::string>& pickedFamily, int pointSize);

TapeSettings readTapeSettings(const IniFile& ini);
void writeTapeSettings(IniFile& ini, const TapeSettings& settings);

// The show state of a placement record (its ShowCmd), as the settings file
// stores it. It is written at exit but never read back: a window always comes
// back in its normal rectangle.
enum class ShowState : int {
  Hidden = 0,  // the state a restored record asks for: placed, not yet shown
  Normal = 1,
  Minimized = 2,
  Maximized = 3,
};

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
  ShowState showCmd = ShowState::Hidden;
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
