#include "tape/tapepress.h"

bool pressTapeLine(TapeList& tape, int row, TapeGesture gesture) {
  if (gesture == TapeGesture::Click) return false;
  if (row < 0 || row >= tape.Count()) return true;
  tape.SetCurrent(row);
  const bool ctrl = gesture == TapeGesture::CtrlClick || gesture == TapeGesture::CtrlRightClick;
  if (ctrl || !tape.IsSelected(row)) tape.SetSelection({row});
  return true;
}
