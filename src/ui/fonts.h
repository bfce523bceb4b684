// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include "settings/numarillsettings.h"

// Settings files may name Windows font families ("MS Sans Serif", "Arial")
// that Linux does not have; they map to installed families of the same kind.
// Called once after the application object exists, by the program and by the
// PDF export that runs without a window.
void substituteFonts();

// The tape font as the settings keep it: a plain font of that family and size.
// (The settings hand over sizes a font can take: readTapeSettings and
// chosenTapeFont bound them.)
QFont tapeFontOf(const TapeSettings& settings);
