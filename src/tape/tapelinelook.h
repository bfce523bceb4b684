// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "engine/tapeline.h"

// How the tape window shows one line beyond its texts: which parts are drawn as
// editable (green) and whether a rule runs under it. The same facts name the
// line's kind for screen readers.
struct TapeLineLook {
  // The number was typed by the user and Change number can edit it: a line in a
  // typing state (entry, fraction, exponent) that is not the last line.
  bool numberEditable = false;
  // The operator is a binary operator that Change operator can replace, on a
  // line that is not the last.
  bool operatorEditable = false;
  // Total and error lines are underlined.
  bool rule = false;

  bool operator==(const TapeLineLook&) const = default;
};

TapeLineLook lineLook(const TapeLine& line, bool isLastLine);

// The kind of a line in words: "total", "error", "editable number", "editable
// operator", "editable number and operator", or empty for any other line.
std::string_view lineKind(const TapeLine& line, const TapeLineLook& look);
