// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Every section and key of the settings file, written exactly as they stand in
// the file. Names are matched without regard to case when read.
namespace IniSection {
inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view Conversion = "Conversion";
inline constexpr std::string_view TapeSettings = "Tape Settings";
// The placement sections: a window's object name followed by " Settings".
inline constexpr std::string_view PlacementSuffix = " Settings";
inline constexpr std::string_view MainForm = "MainForm Settings";
inline constexpr std::string_view TapeForm = "TapeForm Settings";
inline constexpr std::string_view ConvForm = "ConvForm Settings";
}  // namespace IniSection

// The object names of the windows with a placement section of their own.
namespace FormName {
inline constexpr std::string_view MainForm = "MainForm";
inline constexpr std::string_view TapeForm = "TapeForm";
inline constexpr std::string_view ConvForm = "ConvForm";
}  // namespace FormName

namespace IniKey {
// [Settings]
inline constexpr std::string_view TapeVisible = "TapeVisible";
inline constexpr std::string_view FixFloat = "FixFloat";
inline constexpr std::string_view PasteAddWhere = "PasteAddWhere";
inline constexpr std::string_view PasteAddWhat = "PasteAddWhat";
inline constexpr std::string_view TapeFolder = "TapeFolder";
inline constexpr std::string_view KeepTape = "KeepTape";
// Read at start only (auto, x11 or wayland); never written by the program.
inline constexpr std::string_view Platform = "Platform";
// [Conversion]
inline constexpr std::string_view Category = "Category";
inline constexpr std::string_view From = "From";
inline constexpr std::string_view To = "To";
inline constexpr std::string_view Factor = "Factor";
inline constexpr std::string_view Special = "Special";
inline constexpr std::string_view Operator = "Operator";
// [Tape Settings]
inline constexpr std::string_view FontName = "Font name";
inline constexpr std::string_view FontSize = "Font Size";
// Placement sections, in the order they are written.
inline constexpr std::string_view Left = "Left";
inline constexpr std::string_view Top = "Top";
inline constexpr std::string_view Right = "Right";
inline constexpr std::string_view Bottom = "Bottom";
inline constexpr std::string_view MinX = "MinX";
inline constexpr std::string_view MinY = "MinY";
inline constexpr std::string_view MaxX = "MaxX";
inline constexpr std::string_view MaxY = "MaxY";
inline constexpr std::string_view ShowCmd = "ShowCmd";
inline constexpr std::string_view Flags = "flags";
}  // namespace IniKey
