#pragma once

// Settings files may name Windows font families ("MS Sans Serif", "Arial")
// that Linux does not have; they map to installed families of the same kind.
// Called once after the application object exists, by the program and by the
// PDF export that runs without a window.
void substituteFonts();
