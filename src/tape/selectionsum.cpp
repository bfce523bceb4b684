// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/selectionsum.h"

#include <cmath>
#include <vector>

#include "engine/calcevent.h"
#include "tape/tapelist.h"

namespace {

// The one place that adds the selected numbers: a tape that computes in
// another arithmetic adds them in its own here.
SelectionSum addSelectedNumbers(const TapeList& tape, const std::vector<int>& rows) {
  SelectionSum result;
  result.selected = int(rows.size());
  Extended sum = 0;
  for (const int row : rows) {
    const TapeLine& line = tape.line(row);
    // An error line counts among the selected lines but not among the added ones, so selected
    // minus added is exactly the number of error lines that selectionSumText reports as left out.
    if (line.LineOp == CalcEvent::Error) continue;
    sum += line.LineValue;
    ++result.added;
  }
  result.sum = sum;
  // When every selected line is an error, added stays 0 and the average is set to 0 rather than
  // dividing by zero.
  result.average = result.added > 0 ? sum / Extended(result.added) : 0;
  return result;
}

}  // namespace

std::optional<SelectionSum> selectionSum(const TapeList& tape) {
  if (tape.selectedCount() < 2) return std::nullopt;
  return addSelectedNumbers(tape, tape.selectedIndexes());
}

std::string selectionSumText(const SelectionSum& sum, const EngineContext& context) {
  std::string text = std::to_string(sum.selected) + " lines: ";
  if (sum.added == 0) return text + "no numbers";
  // An overflowed sum makes the average non-finite as well, so neither number is formatted.
  if (!std::isfinite(sum.sum))
    text += "sum out of range";
  else
    text +=
        "sum " + FormatValue(sum.sum, context) + ", average " + FormatValue(sum.average, context);
  // Example: 3 lines selected with 2 added gives errors = 1 and the text "; 1 error line left
  // out".
  const int errors = sum.selected - sum.added;
  if (errors > 0)
    text += "; " + std::to_string(errors) + (errors == 1 ? " error line" : " error lines") +
            " left out";
  return text;
}
