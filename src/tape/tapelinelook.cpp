// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapelinelook.h"

TapeLineLook lineLook(const TapeLine& line, bool isLastLine) {
  TapeLineLook look;
  // The last line is never marked editable, even when it is in a typing state.
  look.numberEditable = !isLastLine && isTypingState(line.State);
  look.operatorEditable = !isLastLine && CalcEvent::isBinaryOperator(line.LineOp);
  look.rule = line.LineOp == CalcEvent::Total || line.LineOp == CalcEvent::Error;
  return look;
}

std::string_view lineKind(const TapeLine& line, const TapeLineLook& look) {
  if (line.LineOp == CalcEvent::Total) return "total";
  if (line.LineOp == CalcEvent::Error) return "error";
  // Total and error are tested before editability, and the combined case before the single ones,
  // so a line with both flags gets the combined phrase.
  if (look.numberEditable && look.operatorEditable) return "editable number and operator";
  if (look.numberEditable) return "editable number";
  if (look.operatorEditable) return "editable operator";
  return "";
}
