// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a tape line's parts go across a row of the tape window or of a printed
// page: the number right-aligned in its column, the operator in a narrow
// column after it, and the note after the operator. All in device units from
// the row's left edge.
struct TapeRowLayout {
  int numberWidth = 0;    // the number's column: 0 .. numberWidth, right-aligned
  int operatorLeft = 0;   // the operator's column starts here
  int operatorWidth = 0;  // and is this wide
  int noteLeft = 0;       // the note's column starts here
  int noteWidth = 0;      // 0: no room for notes; the note shows only as a tooltip
};

// The number column of a tape with notes is as wide as this many digits: the
// numbers of a sum then keep one column, and a wider window shows the notes.
inline constexpr int NoteBlockDigits = 18;
// A note column narrower than this many digits is not worth showing: the tape
// window at its default width shows no notes and keeps its numbers as they were.
inline constexpr int MinimumNoteDigits = 8;

// A row `rowWidth` wide, with the operator column measured as "sqrtW"
// (`operatorTextWidth`) and a digit `digitWidth` wide. Without notes, or in a
// row too narrow for a note column, the number and the operator fill the row
// as they always did: the operator column at the right edge. With notes in a
// wide row, the number and operator keep the columns of a row NoteBlockDigits
// digits wide and the note takes the rest.
TapeRowLayout tapeRowLayout(int rowWidth, int operatorTextWidth, int digitWidth, bool withNotes);
