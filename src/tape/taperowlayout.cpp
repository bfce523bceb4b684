// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/taperowlayout.h"

#include <algorithm>

TapeRowLayout tapeRowLayout(int rowWidth, int operatorTextWidth, int digitWidth, bool withNotes) {
  // The columns of a row `width` wide: the number ends 16 units before the
  // operator text's width from the right, the operator column starts 8 units
  // before it.
  const auto columns = [operatorTextWidth](int width) {
    TapeRowLayout layout;
    layout.numberWidth = std::max(0, width - operatorTextWidth - 16);
    layout.operatorLeft = width - operatorTextWidth - 8;
    layout.operatorWidth = operatorTextWidth + 8;
    layout.noteLeft = width;
    return layout;
  };
  const int block = NoteBlockDigits * digitWidth + operatorTextWidth + 16;
  const int noteRoom = rowWidth - block - 4;
  if (!withNotes || noteRoom < MinimumNoteDigits * digitWidth) return columns(rowWidth);
  TapeRowLayout layout = columns(block);
  layout.noteLeft = block;
  layout.noteWidth = noteRoom;
  return layout;
}
