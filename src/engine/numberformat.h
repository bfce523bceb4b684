#pragma once

#include <string>

#include "number.h"
#include "regionalsettings.h"

// Display modes: the View menu's five formats plus mode 5, floating point without
// digit grouping, used by the conversion data.
namespace DisplayMode {
inline constexpr int Float = 0;
inline constexpr int Fixed2 = 1;
inline constexpr int Fixed3 = 2;
inline constexpr int Fixed4 = 3;
inline constexpr int Currency = 4;
inline constexpr int Ungrouped = 5;
}  // namespace DisplayMode

// Turns a number into the text shown on the display, the tape, the text export
// and the clipboard. Pure: depends only on its arguments.
std::string FormatNumber(int mode, Extended x, const RegionalSettings& regional);

// The settings every formatting call of the running program uses: the regional
// conventions and the display mode FixFloat chosen in the View menu. The main
// window's controller owns the values; the engine reads them whenever it formats.
struct FormatSettings {
  RegionalSettings regional;
  int fixFloat = DisplayMode::Float;
};
FormatSettings& ActiveFormat();

// FormatNumber with the active regional settings.
std::string FormatNumber(int mode, Extended x);
// FormatNumber in the active display mode (FixFloat).
std::string FormatValue(Extended x);
