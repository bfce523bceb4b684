// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop program's entry: fixes the settings file path, picks the Qt
// platform, creates the application, the main window and the tape window, and
// runs the event loop until the main window closes. Returns the exit status.
int runNumarill(int argc, char** argv);

// Registers the program's compiled-in pictures (the resource lives in a static
// library); the widget tests call it too.
void initNumarillResources();
