#pragma once

#include <cstdint>

#include "calcstate.h"

// What the Machine step needs of the tape: lines are only appended at the end,
// and the last line's operator may be changed in place. The tape list of the
// controller implements it; tests use a plain vector.
class TapeSink {
 public:
  virtual ~TapeSink() = default;
  // The line as the whole snapshot of the state; a sink keeps what it needs.
  virtual void AppendLine(const TCalcState& line) = 0;
  virtual int Count() const = 0;
  // The last line's operator, read and replaced in place; only called when Count() > 0.
  virtual std::int32_t LastLineOp() const = 0;
  virtual void SetLastLineOp(std::int32_t lineOp) = 0;
  virtual void RedrawLine(int index) = 0;
  virtual void ClearSelection() = 0;
  virtual void SetCurrent(int index) = 0;
  virtual void SelectLine(int index) = 0;
};
