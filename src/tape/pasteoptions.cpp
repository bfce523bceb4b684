/*
 * Builds the dialog's paste options from settings codes, replacing an out-of-range where with
 * Nowhere and an out-of-range operator index with 0.
 */
#include "tape/pasteoptions.h"

#include "tape/pastefilter.h"

PasteOptions PasteOptions::fromSettings(int where, int what) {
  const int operators = static_cast<int>(PasteAdd::Operators.size());
  return {where >= PasteAdd::Nowhere && where <= PasteAdd::AfterLine ? where : PasteAdd::Nowhere,
          what >= 0 && what < operators ? what : 0};
}
