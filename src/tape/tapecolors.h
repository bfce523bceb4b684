#pragma once

#include <cstdint>

// The colours the tape window draws its lines in, derived from the desktop's
// palette so that every text stays readable on light and dark themes.

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  bool operator==(const Rgb&) const = default;
};

// The least contrast a tape text keeps against its background (WCAG AA for
// normal text).
inline constexpr double MinimumTapeContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white),
// by the relative luminance of sRGB.
double contrastRatio(Rgb a, Rgb b);

// The colour nearest `wanted` that keeps MinimumTapeContrast against
// `background`: `wanted` itself when it does, else `wanted` mixed with black or
// with white, whichever needs less of it.
Rgb readableOn(Rgb wanted, Rgb background);

// What the palette gives the tape.
struct TapePalette {
  Rgb base;               // a line's background
  Rgb highlight;          // a selected line's background
  Rgb disabledBase;       // the background while the tape is disabled (during a change)
  Rgb disabledHighlight;  // a selected line's background then
  Rgb disabledText;       // the palette's own greyed text
};

// The tape's own colours: green for what Change number and Change operator can
// edit, on a plain and on a selected line, and the grey of a disabled tape.
struct TapeColors {
  Rgb editable;
  Rgb editableSelected;
  Rgb disabled;
  Rgb disabledSelected;

  bool operator==(const TapeColors&) const = default;
};

// Green (0,128,0) for editable parts and light green (192,255,192) on the
// selection, each moved towards black or white only as far as the contrast
// needs; the disabled grey likewise.
TapeColors tapeColors(const TapePalette& palette);
