// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "number.h"

// The fixed form of the numbers a calculator shows most, zero and magnitudes
// from 1 to below 10^17, made from the exact binary value with integer
// arithmetic: no digit strings between, and no rounding of its own. It rounds
// as FormatNumber's general way does: half away from zero to 18 significant
// digits of the exact value, then half away from zero to `decimals` places.

// The most bytes writeUsualMagnitude writes.
inline constexpr int kUsualMagnitudeRoom = 96;

// Writes |x| at `out` (room for kUsualMagnitudeRoom bytes): the integer part,
// grouped by `thousands` (none when empty), then `point` and the fraction: all
// `decimals` places when `pad`, else only its significant digits. Returns the
// end, or nullptr when x is no usual number (or the separators would not fit);
// nothing is then written that counts.
char* writeUsualMagnitude(char* out, Extended x, int decimals, bool pad, std::string_view point,
                          std::string_view thousands);
