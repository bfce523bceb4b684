// SPDX-License-Identifier: GPL-3.0-or-later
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
// The least contrast of the greyed tape during a change: text that cannot be
// used at the moment needs less (WCAG's 3:1 for what is not text to read), and
// the classic grey (128,128,128) on white stays as it is.
inline constexpr double MinimumDisabledContrast = 3.0;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white),
// by the relative luminance of sRGB.
double contrastRatio(Rgb a, Rgb b);

// The colour nearest `wanted` that keeps `minimum` contrast (at most 4.5)
// against `background`: `wanted` itself when it does, else `wanted` mixed with
// black or with white, whichever needs less of it.
Rgb readableOn(Rgb wanted, Rgb background, double minimum = MinimumTapeContrast);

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
// selection, each moved towards black or white only as far as 4.5:1 needs; the
// palette's disabled grey likewise as far as 3:1 needs.
TapeColors tapeColors(const TapePalette& palette);

// A note's colour: the line's text colour muted (moved 40% of the way towards
// its background), then moved towards black or white only as far as 4.5:1
// against that background needs, so that a note reads as secondary and stays
// readable.
Rgb noteColor(Rgb text, Rgb background);
