#pragma once

#include "calcstate.h"

// What the Machine step needs of the tape: lines are only appended at the end,
// and the last line's operator may be changed in place. The tape list of the
// controller implements it; tests use a plain vector.
class TapeSink {
 public:
  virtual ~TapeSink() = default;
  virtual void AppendLine(const TCalcState& line) = 0;
  virtual int Count() const = 0;
  virtual TCalcState& LastLine() = 0;  // only called when Count() > 0
  virtual void RedrawLine(int index) = 0;
  virtual void ClearSelection() = 0;
  virtual void SetCurrent(int index) = 0;
  virtual void SelectLine(int index) = 0;
};
