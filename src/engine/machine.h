// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "calcevent.h"
#include "calcstate.h"
#include "enginecontext.h"
#include "tapesink.h"

// What one step of the Machine reports to its caller.
// The display text is not part of it: it is made from the state only when a
// front end reads it (displayText).
struct MachineResult {
  std::string message;   // when failed: the message the display shows; empty otherwise
  bool refused = false;  // the event had no effect (besides the state's LineOp)
  bool failed =
      false;  // the step ended with a message: a new error, or any event refused in state 5

  bool operator==(const MachineResult&) const = default;
};

// What the display shows after a step: the message of a failed step, else the
// state's number (typed, or formatted in the context's display format now).
template <class Num>
std::string displayText(const MachineResult& result, const BasicCalcState<Num>& state,
                        const EngineContext& context);

enum class LineSelection {
  Keep,       // lines are appended without touching the tape's selection
  SelectNew,  // each emitted line becomes the current item and the only selected line
};

// Applies one event to the live state: number entry, left-to-right arithmetic,
// tape lines and refusals. Arithmetic failures become the error state with a
// message; nothing here throws for a refused key or a failed computation.
// eventLogCount is the number of events logged before this one: every line of
// the step gets EventIndex = eventLogCount - 1. The context gives the number
// conventions and keeps the error message between steps (lastErrorText).
//
// One machine serves both arithmetics: the state's number type chooses the
// arithmetic of every step (arithmetic.h), the rest is the same.
template <class Num>
MachineResult Machine(TCalcEvent event, BasicCalcState<Num>& state, BasicTapeSink<Num>& tape,
                      std::size_t eventLogCount, LineSelection selection, EngineContext& context);

// The operator text of a tape line code: "+", "sqrt", "T", "ERR", ...; empty for
// codes that print no operator (digits, the exponent key, backspace, ...).
const char* OpText(std::int32_t lineOp);
