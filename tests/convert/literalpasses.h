// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "convert/tunit.h"
#include "engine/regionalsettings.h"

// The derivation passes of a category exactly as they are written, without any
// shortcut: for each unit U in list order, for each link U to V that U had when
// its loop began, for each link V to W that V had when that loop began (W not
// U), compose the two texts (a failure ends everything), and make the link U to
// W with its inverse when U has none. Passes run until one adds no link; the
// result is the number of passes. This is the reference the linker must match;
// it costs about the cube of the unit count per pass, so it serves small
// categories only.
int runLiteralPasses(const std::vector<TUnit*>& units, const RegionalSettings& regional);
