// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calcstate.h"

// What the Machine step needs of the tape: lines are only appended at the end,
// and the last line's operator may be changed in place. The tape list of the
// controller implements it; tests use a plain vector.
template <class Num>
class BasicTapeSink {
 public:
  using State = BasicCalcState<Num>;
  virtual ~BasicTapeSink() = default;
  // The line as the whole snapshot of the state; a sink keeps what it needs.
  virtual void appendLine(const State& line) = 0;
  // The same line given as the state it is a snapshot of, with its number and
  // event index, which is how the Machine emits it. A sink that keeps only part
  // of a line takes that part without the whole snapshot's copy.
  virtual void appendLineOf(const State& state, Num lineValue, std::int32_t eventIndex) {
    State line = State::CreateLine(state, lineValue);
    line.EventIndex = eventIndex;
    appendLine(line);
  }
  virtual int count() const = 0;
  // The last line's operator, read and replaced in place; only called when count() > 0.
  virtual std::int32_t lastLineOp() const = 0;
  virtual void setLastLineOp(std::int32_t lineOp) = 0;
  virtual void redrawLine(int index) = 0;
  virtual void clearSelection() = 0;
  virtual void setCurrent(int index) = 0;
  virtual void selectLine(int index) = 0;
};

// A tape no one looks at (a replay, a count, a stream of text lines): redrawing
// and the selection mean nothing to it.
template <class Num>
class BasicUnseenTapeSink : public BasicTapeSink<Num> {
 public:
  void redrawLine(int) override {}
  void clearSelection() override {}
  void setCurrent(int) override {}
  void selectLine(int) override {}
};

using TapeSink = BasicTapeSink<Extended>;
using UnseenTapeSink = BasicUnseenTapeSink<Extended>;
using DecimalTapeSink = BasicTapeSink<Decimal128>;
