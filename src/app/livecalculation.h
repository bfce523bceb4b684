// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "app/controllerview.h"
#include "engine/calcevent.h"
#include "engine/calcstate.h"
#include "engine/enginecontext.h"
#include "engine/machine.h"
#include "tape/tapenote.h"

// What the display shows; its text is made only when it is read.
enum class DisplaySource {
  State,    // the calculator's number: the typed text, or Value formatted
  Value,    // Value formatted, also while a number is typed (a display format was chosen)
  Message,  // the error message of the last step (LiveCalculation::displayMessage)
};

// The live state after a number of logged events, with what a replay from
// there needs: the controller rebuilds a line's whole state from the last one
// before it.
struct Checkpoint {
  std::size_t logSize;
  int lineCount;
  TCalcState state;
  std::string lastErrorText;

  bool operator==(const Checkpoint&) const = default;
};

// A change of the display format between logged events: the events before
// logSize, back to the previous mark, ran in `mode`; those after the last mark
// run in the context's display format. A replay that rebuilds a state as it was
// (a line's state, a line's start) runs each event in its own format, so that a
// result brought back shows as it was shown when it was computed.
struct FormatMark {
  std::size_t logSize;
  DisplayMode mode;

  bool operator==(const FormatMark&) const = default;
};

// Follows the format marks through a replay whose event numbers only grow.
class FormatFollower {
 public:
  FormatFollower(const std::vector<FormatMark>& marks, DisplayMode now)
      : m_marks(marks), m_now(now) {}
  // The display format the logged event k ran in.
  DisplayMode at(std::size_t k) {
    while (m_next < m_marks.size() && m_marks[m_next].logSize <= k) ++m_next;
    return m_next < m_marks.size() ? m_marks[m_next].mode : m_now;
  }

 private:
  const std::vector<FormatMark>& m_marks;
  DisplayMode m_now;
  std::size_t m_next = 0;
};

// The calculation a tape stands for, apart from its lines: the calculator's
// state and everything the tape's editing and the display derive from it.
// Opening a tape file builds a new one out of sight and swaps it in whole, so
// an open is all or nothing and a member added here can never be left behind
// by an open. The tape's lines (a TapeList, which tells its observers of each
// change) are swapped by the controller beside it.
struct LiveCalculation {
  TCalcState calcState;
  // The state an Undo starts the replay of cutTail from.
  TCalcState undoState;
  // Every event that reached the calculator, in order.
  std::vector<TCalcEvent> eventLog;
  // Where the display format changed between logged events (a few marks).
  std::vector<FormatMark> formatMarks;
  // A checkpoint every Controller::kCheckpointEvents logged events.
  std::vector<Checkpoint> checkpoints;
  // The events cut off by the last edit, rollback or new tape, for Undo.
  std::vector<TCalcEvent> cutTail;
  // Where the log was cut for the change in progress or the last one.
  int cutPoint = 0;
  // The tape line the change in progress (or the last one) started from.
  int editLine = 0;
  bool changeNumberMode = false;
  bool changeOperatorMode = false;
  // In the change operator mode: how many events of cutTail, from its start,
  // are the line's operator run that the new operator replaces.
  std::size_t operatorRunLength = 0;
  // A line is being inserted: the display takes a number, then an operator.
  bool insertLineMode = false;
  // In the insert mode: whether a key of the new number was typed yet.
  bool insertEntryStarted = false;
  // The engine's error text of undoState: an edit may start in the error state.
  std::string undoErrorText;
  // The notes of the lines from editLine on before the last edit (all of them
  // before New tape), which Undo gives back.
  TapeNotes undoNotes;
  // The display's normal colour, which the editing mode sets.
  Color displayColor = Colors::Lime;
  // The number conventions and display format the calculation runs in (the
  // program's settings: a tape being opened is fed in the same ones) and the
  // message of the error state.
  EngineContext engine;
  DisplaySource displaySource = DisplaySource::State;
  std::string displayMessage;
  // What the Machine reported for the last event fed.
  MachineResult lastResult;

  bool operator==(const LiveCalculation&) const = default;
};

// The swap that puts an opened tape in place may not fail half way.
static_assert(std::is_nothrow_swappable_v<LiveCalculation>);
