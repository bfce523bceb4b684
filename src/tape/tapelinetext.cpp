#include "tapelinetext.h"

#include "engine/machine.h"

std::string tapeLineText(const TapeLine& line, const EngineContext& context) {
  return FormatValue(line.LineValue, context) + '\t' + OpText(line.LineOp);
}
