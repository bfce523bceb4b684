// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "decimal128.h"
#include "number.h"
#include "regionalsettings.h"

// Display modes: the View menu's five formats, whose numbers are the FixFloat
// codes of the settings file, plus mode 5, floating point without digit grouping,
// used by the conversion data.
enum class DisplayMode : int {
  Float = 0,      // floating point: only the significant decimals
  Fixed2 = 1,     // fixed point, rounded to 2 decimals
  Fixed3 = 2,     // fixed point, rounded to 3 decimals
  Fixed4 = 3,     // fixed point, rounded to 4 decimals
  Currency = 4,   // the regional currency format, rounded to 2 decimals
  Ungrouped = 5,  // floating point without thousands separators
};

// The display mode of a stored FixFloat code: 0..4 select their mode, any other
// value floating point.
DisplayMode displayModeFromCode(int code);

// Turns a number into the text shown on the display, the tape, the text export
// and the clipboard. Pure: depends only on its arguments.
std::string FormatNumber(DisplayMode mode, Extended x, const RegionalSettings& regional);

// FormatNumber's general way, which every number can take: exact decimal digits
// of the binary value, rounded as digit strings. FormatNumber takes a quicker
// way for zero and magnitudes from 1 to below 10^17 (writeUsualMagnitude) that
// must give the same text; the tests compare the two.
std::string formatNumberGeneral(DisplayMode mode, Extended x, const RegionalSettings& regional);

// The five formats of a decimal number, applied to its exact decimal value with
// the same rules: 18 significant digits rounded half away from zero, fixed and
// currency places rounded half away from zero, the same separators, trailing
// zeros and exponent forms.
std::string FormatNumber(DisplayMode mode, Decimal128 x, const RegionalSettings& regional);

// The general way's text of a number given as its sign and its digits rounded
// to 18 significant ones, and whether it takes the scientific form.
std::string formatDigits(DisplayMode mode, bool negative, const DecimalDigits& rounded,
                         bool scientific, const RegionalSettings& regional);
