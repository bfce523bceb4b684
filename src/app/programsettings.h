// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/platformchoice.h"
#include "convert/conversion.h"
#include "engine/numberformat.h"
#include "settings/inifile.h"
#include "settings/numarillsettings.h"
#include "tape/pastefilter.h"

class Controller;

// The main window's options that persist between runs: the settings file's
// section [Settings]. The controller holds them while the program runs; each
// field's default here is the one both use.
struct MainSettings {
  bool tapeVisible = true;
  // Keep the tape between sessions; on by default, so that ending the program
  // (Exit, a logout) never loses a tape that was not saved. KeepTape=0 turns
  // it off.
  bool keepTape = true;
  DisplayMode fixFloat = DisplayMode::Float;  // a stored code outside 0..4 reads as 0
  PasteOptions paste;                         // where 0..2 and what 0..3; anything else reads as 0
  // The initial folder of the tape dialogs; read with defaultTapeFolder()
  // (settings/inipath.h), without a trailing separator, as the default.
  std::string tapeFolder;

  bool operator==(const MainSettings&) const = default;
};

// The typed keys of the two sections. Each reader reads its keys one by one; each
// writer writes them in the file's order with one write of the file (joining a
// batch that runs already), and a failed write raises NumarillError and leaves
// the file as it was.
// `tapeFolderDefault` is the TapeFolder of a file that names none.
MainSettings readMainSettings(const IniFile& ini, const std::filesystem::path& tapeFolderDefault);
void writeMainSettings(IniFile& ini, const MainSettings& settings);
// KeepTape alone, written when the option is toggled, so that a kept tape is
// found after a crash of the session that turned the option on.
void writeKeepTapeSetting(IniFile& ini, bool keepTape);
// [Settings] Platform, read before the application starts; Auto when missing.
PlatformSetting readPlatformSetting(const IniFile& ini);
// The line the program prints on standard error, once at start, when [Settings]
// Platform holds a value it does not know (taken as auto); nothing for a known
// value or none. Bytes that are not printable ASCII show as "\xhh".
std::optional<std::string> unknownPlatformMessage(const IniFile& ini);
ConversionSettings readConversionSettings(const IniFile& ini);
void writeConversionSettings(IniFile& ini, const ConversionSettings& settings);

// What the start reads from the settings file, in the order it reads it: the
// main window's options and conversion, the tape window's font, and the
// placement sections of the main window, the tape window and the convert options
// dialog. The windows take their start values from here and never read the file
// themselves.
struct StartSettings {
  MainSettings main;
  ConversionSettings conversion;
  TapeSettings tapeFont;
  StoredPlacement mainForm;
  StoredPlacement tapeForm;
  StoredPlacement convForm;
};

// Reads the settings of the start and hands the main window's part to the
// controller: the display format, the paste options, the dialogs' folder, the
// tape window's visibility and the conversion with its hint. The tape window's
// font and placement stay with the front end. The dialogs' folder defaults to
// defaultTapeFolder(): the program's folder while the settings file lies beside
// the program, `documentsFolder` (when known) once it lies in the user's
// configuration folder. The file is read once for all of it.
StartSettings loadStartSettings(IniFile ini, const std::filesystem::path& programFolder,
                                Controller& controller,
                                const std::filesystem::path& documentsFolder = {});

// What the windows keep for themselves and hand over at exit. A part left empty
// (a window that was never made) is not written.
struct ExitWindowSettings {
  std::optional<WindowPlacement> convForm;  // section "ConvForm Settings", with size
  std::optional<WindowPlacement> mainForm;  // section "MainForm Settings", without size
  std::optional<WindowPlacement> tapeForm;  // section "TapeForm Settings", with size
  std::optional<TapeSettings> tapeFont;     // section [Tape Settings]
};

// The save at exit, in the order the windows go: the convert options dialog's
// placement (the last one it had, when it was opened), the main window's placement,
// its options ([Settings]) and the conversion ([Conversion]); then the tape
// window's placement and font. All keys go to the file in one write; a failed
// write raises NumarillError "Unable to write to " and the path, and leaves the
// file as it was.
void saveExitSettings(IniFile& ini, const Controller& controller,
                      const ExitWindowSettings& windows = {});
