// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "engine/enginecontext.h"

class TapeList;

// What the selected lines of a tape add up to.
struct SelectionSum {
  int selected = 0;  // lines selected
  int added = 0;     // lines whose numbers were added: every selected line but errors
  Extended sum = 0;
  // The sum divided by the lines added; 0 when none was.
  Extended average = 0;

  bool operator==(const SelectionSum&) const = default;
};

// The sum and average of the numbers of the selected lines as the tape shows
// them, totals included; an error line has no number and is left out. Empty
// while fewer than two lines are selected. The numbers are added in the
// tape's arithmetic (addSelectedNumbers).
std::optional<SelectionSum> selectionSum(const TapeList& tape);

// The sum as the status line says it, in the context's display format:
// "3 lines: sum 60.00, average 20.00", with "; 1 error line left out" after
// it when error lines were selected, or "2 lines: no numbers" when only error
// lines were. "out of range" stands for a sum the arithmetic cannot hold.
std::string selectionSumText(const SelectionSum& sum, const EngineContext& context);
