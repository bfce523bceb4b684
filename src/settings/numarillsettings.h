// SPDX-License-Identifier: GPL-3.0-or-later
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
// The largest size a settings file may give the tape font: a larger one (typed
// by hand) is read as this one, so that no window and no printout is asked for a
// font of thousands of points.
inline constexpr int MaxStoredTapeFontSize = 200;

// The tape font after the font dialog: the family the user picked there, or the
// stored name unchanged when no other family was picked (a family the system
// lacks keeps its name), and the size clamped to 8..16 points (8 for none).
TapeSettings chosenTapeFont(const TapeSettings& current,
                            const std::optional<std::string>& pickedFamily, int pointSize);

// Reads [Tape Settings]. What comes back can be shown as it is: a name that is
// not UTF-8 reads as the default name, a size of no points as the default size,
// and a size over MaxStoredTapeFontSize as that size.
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
// A placement section as the file holds it at one moment: each key that has an
// integer value, and whether the section holds any key at all. The start reads
// the windows' sections into these, so that a window made later reads no file.
struct StoredPlacement {
  bool exists = false;  // the section holds at least one key
  std::optional<int> left, top, right, bottom, minX, minY, maxX, maxY, flags;

  bool operator==(const StoredPlacement&) const = default;
};
StoredPlacement readStoredPlacement(const IniFile& ini, std::string_view section);
// What a section holds once `placement` was written to it.
StoredPlacement storedPlacementOf(const WindowPlacement& placement);
// The placement a stored section gives: each key missing or unreadable keeps the
// value of `current`; Right and Bottom count only with size, and ShowCmd never:
// a window always comes back in its normal rectangle.
WindowPlacement placementFrom(const StoredPlacement& stored, const WindowPlacement& current,
                              PlacementSize size);
// Reads a placement section: placementFrom(readStoredPlacement(...)).
WindowPlacement readPlacement(const IniFile& ini, std::string_view section,
                              const WindowPlacement& current, PlacementSize size);
// Writes Left, Top, with size Right and Bottom, then MinX, MinY, MaxX, MaxY,
// ShowCmd and flags.
void writePlacement(IniFile& ini, std::string_view section, const WindowPlacement& placement,
                    PlacementSize size);
