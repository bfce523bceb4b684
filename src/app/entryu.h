#pragma once

// The desktop program's entry: fixes the settings file path, picks the Qt
// platform, creates the application, the main window and the tape window, and
// runs the event loop until the main window closes. Returns the exit status.
int runNumarill(int argc, char** argv);
