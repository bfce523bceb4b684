// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapepress.h"

bool pressTapeLine(TapeList& tape, int row, TapeGesture gesture) {
  if (gesture == TapeGesture::Click) return false;
  if (row < 0 || row >= tape.count()) return true;
  tape.setCurrent(row);
  const bool ctrl = gesture == TapeGesture::CtrlClick || gesture == TapeGesture::CtrlRightClick;
  // A right-click on a line that is already selected keeps the whole selection; Ctrl+click always
  // narrows it to the pressed line.
  if (ctrl || !tape.isSelected(row)) tape.setSelection({row});
  return true;
}
