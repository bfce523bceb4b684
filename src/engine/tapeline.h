// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calcevent.h"
#include "calcstate.h"
#include "number.h"

// One tape line as the tape keeps it: what painting, the text export, copy and
// the editing rules read. The Machine emits a line as a whole calculator-state
// snapshot; the tape keeps only this much of it, a fraction of the snapshot's
// size, and an edit that needs the whole state rebuilds it by replaying the
// event log (Controller::lineState).
struct TapeLine {
  Extended LineValue = 0;                       // the number printed on the line
  std::int32_t EventIndex = 0;                  // EventLog count - 1 when the line was emitted
  std::int32_t LineOp = CalcEvent::NoOperator;  // the line's operator code
  std::int32_t State = csEntry;                 // the machine state of the snapshot

  static TapeLine Of(const TCalcState& snapshot) {
    return {snapshot.LineValue, snapshot.EventIndex, snapshot.LineOp, snapshot.State};
  }
  // The line of a snapshot given as its state, number and event index.
  static TapeLine Of(const TCalcState& state, Extended lineValue, std::int32_t eventIndex) {
    return {lineValue, eventIndex, state.LineOp, state.State};
  }
  bool operator==(const TapeLine&) const = default;
};
