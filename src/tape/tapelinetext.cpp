// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapelinetext.h"

#include "engine/machine.h"

std::string tapeLineText(const TapeLine& line, const EngineContext& context,
                         std::string_view note) {
  std::string text = FormatValue(line.LineValue, context) + '\t' + OpText(line.LineOp);
  // Without a note no second tab is added, so such a line holds exactly one tab.
  if (!note.empty()) {
    text += '\t';
    text += note;
  }
  return text;
}
