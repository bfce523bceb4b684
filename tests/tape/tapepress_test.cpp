// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapepress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The mouse rule of the tape list on a tape of five lines.
TEST(TapePress, RightAndCtrlClicksMakeTheLineCurrentAndSelectAsTheRuleSays) {
  struct Row {
    std::string name;
    std::vector<int> selectedBefore;
    int currentBefore;
    int row;
    TapeGesture gesture;
    bool taken;
    std::vector<int> selected;
    int current;
  };
  using enum TapeGesture;
  // taken says whether pressTapeLine handled the press itself. A plain click is left to the list
  // and changes nothing. Every other gesture is taken even where nothing changes, as at -1 or at
  // row 5, beyond the last of the five lines.
  const Row rows[] = {
      {"a plain click is the list's own", {1, 2}, 2, 3, Click, false, {1, 2}, 2},
      {"right-click keeps a multiple selection", {1, 2}, 2, 1, RightClick, true, {1, 2}, 1},
      {"right-click on an unselected line selects it alone",
       {1, 2},
       2,
       3,
       RightClick,
       true,
       {3},
       3},
      {"Ctrl+click selects one line alone", {1, 2}, 1, 2, CtrlClick, true, {2}, 2},
      {"Ctrl+right-click selects one line alone", {1, 2}, 2, 1, CtrlRightClick, true, {1}, 1},
      {"right-click below the lines changes nothing", {1, 2}, 2, -1, RightClick, true, {1, 2}, 2},
      {"Ctrl+click past the last line changes nothing", {1, 2}, 2, 5, CtrlClick, true, {1, 2}, 2},
      {"right-click on an empty selection", {}, -1, 0, RightClick, true, {0}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TapeList tape;
    // Five default lines, so rows 0 to 4 exist; the selection and current line are set before each
    // press.
    for (int i = 0; i < 5; ++i) tape.appendLine(TCalcState{});
    tape.setSelection(row.selectedBefore);
    tape.setCurrent(row.currentBefore);
    // In the right-click row on a line that is already selected, the multiple selection is kept
    // and only the current line moves; Ctrl gestures instead select the one line alone.
    EXPECT_EQ(pressTapeLine(tape, row.row, row.gesture), row.taken);
    EXPECT_EQ(tape.selectedIndexes(), row.selected);
    EXPECT_EQ(tape.current(), row.current);
  }
}

}  // namespace
