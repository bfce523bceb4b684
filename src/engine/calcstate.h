// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calcevent.h"
#include "decimal128.h"
#include "number.h"
#include "numberformat.h"

struct EngineContext;

// The whole state of the calculator, and, as a snapshot, one tape line, in the
// arithmetic of its number type: Extended (the 80-bit binary one, TCalcState)
// or Decimal128 (DecimalCalcState). One machine serves both (machine.h).
//
// Number entry lives here: the entry operations edit Text as typed and convert it
// at once into Value, so both agree while a number is typed. After a computation
// SetValue stores the result, empties Text and keeps the display format of the
// moment (Shown): the display then shows Value in that format, made only when
// someone reads it (displayText), so that a paste, a replay or an opened tape
// never formats a number it does not show, and a state brought back later (roll
// back, undo, a change) shows its result as it was shown when computed.
// The entry operations read the decimal separator from the engine context they
// are given. The state machine that decides which operation runs when is the
// Machine step.
template <class Num>
class BasicCalcState {
 public:
  std::string Text = "0";  // the number as typed; empty once SetValue stored a computed Value
  DisplayMode Shown = DisplayMode::Float;  // with an empty Text: the format Value is shown in
  Num Value = 0;                           // the current number (right operand, or the result)
  Num Operand = 0;               // the left operand, or the last right operand after equals
  std::int32_t State = csEntry;  // the machine state number, 0..6
  std::int32_t PendingOp = CalcEvent::NoOperator;  // binary operator 10..14, 15 for none
  std::int32_t LineOp = CalcEvent::NoOperator;     // event being processed; a line's operator code
  std::int32_t EventIndex = 0;  // in a tape line: EventLog count - 1 when the line was emitted
  Num LineValue = 0;            // in a tape line: the number printed on the line
  Num Memory = 0;               // the calculator memory

  // Create: a fresh, reset state with EventIndex and Memory 0.
  BasicCalcState() = default;
  static BasicCalcState Create() { return BasicCalcState(); }
  static BasicCalcState CreateCopy(const BasicCalcState& source) { return source; }
  // A copy of the source whose LineValue is the given number: a tape line.
  static BasicCalcState CreateLine(const BasicCalcState& source, Num lineValue);

  void Assign(const BasicCalcState& source) { *this = source; }
  // Back to "0" with no pending operator; Memory and EventIndex stay.
  void Reset();
  // True for a reset state; Memory, LineOp and EventIndex are not looked at.
  bool IsClear() const;

  void StartEntry(int digit);
  // Appends a digit unless the 18-digit limit or the extended range forbids it;
  // false means refused, with nothing changed.
  bool AppendDigit(int digit, const EngineContext& context);
  void AppendPoint(const EngineContext& context);
  void AppendExponent(const EngineContext& context);
  // Toggles the mantissa's sign, or the exponent's once an exponent is present.
  void ChangeSign(const EngineContext& context);
  void Backspace(const EngineContext& context);
  // Stores a computed number; the display shows it formatted in the context's
  // display format of this moment (Text is emptied, Shown keeps the format).
  void SetValue(Num x, const EngineContext& context);

  // What the display shows for this state: the typed text, or Value in the
  // display format it was computed in (Shown), with the context's conventions.
  std::string displayText(const EngineContext& context) const;

  bool HasDecimalSeparator(const EngineContext& context) const;
  bool HasExponent() const { return Text.find('e') != std::string::npos; }

  bool operator==(const BasicCalcState&) const = default;

 private:
  void ConvertText(const EngineContext& context);
};

using TCalcState = BasicCalcState<Extended>;
using DecimalCalcState = BasicCalcState<Decimal128>;
extern template class BasicCalcState<Extended>;
extern template class BasicCalcState<Decimal128>;
