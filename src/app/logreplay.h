// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "app/controller.h"
#include "engine/calcevent.h"
#include "engine/calcstate.h"

// What feeding an event log from a clear state with an empty memory gives: the
// tape lines and the live state. Every tape edit must keep the controller's tape
// equal to the replay of its own log, so that a saved tape file reproduces the
// tape the user saw. The replay has an engine context of its own with the given
// number conventions and display format.
struct ReplayedTape {
  std::vector<TCalcState> lines;
  TCalcState state;
};
ReplayedTape replayEventLog(std::span<const TCalcEvent> log, const EngineContext& format);

// True when every line of the controller's tape equals the replay of its log.
bool tapeMatchesLog(const Controller& controller);
