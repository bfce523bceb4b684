#include "tapelinetext.h"

#include "engine/machine.h"

std::string tapeLineText(const TCalcState& line, const EngineContext& context) {
  return FormatValue(line.LineValue, context) + '\t' + OpText(line.LineOp);
}
