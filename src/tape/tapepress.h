// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tape/tapelist.h"

// How the mouse went down on a tape line: the button and whether Ctrl was held.
// Any button but the right one counts as a click.
enum class TapeGesture {
  Click,           // a plain click: the list's own extended selection handles it
  CtrlClick,       // Ctrl held, any button but the right one
  RightClick,      // the right button, which also opens the pop-up menu
  CtrlRightClick,  // the right button with Ctrl held
};

// The tape's mouse rule. A right-click or a Ctrl+click makes the line pressed
// current; with Ctrl, or on a line that is not selected, it also selects that
// line alone, so a right-click inside a multiple selection keeps it for the
// pop-up menu's commands. A press of either kind below the lines (`row` outside
// the tape, -1 for none) changes nothing. Returns whether the press was taken
// here: false for a plain click, which the list selects as it always does.
bool pressTapeLine(TapeList& tape, int row, TapeGesture gesture);

// The part of a tape line the mouse is on: its number, or its operator.
enum class TapeLinePart { Number, Operator };
