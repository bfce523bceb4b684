// SPDX-License-Identifier: GPL-3.0-or-later
// Paste of whatever another program put on the clipboard. The first byte picks
// the paste options, the decimal separator and whether the rest is the private
// block or plain text. Whatever is pasted, the tape must stay the one its own
// event log reproduces.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/logreplay.h"
#include "engine/machine.h"
#include "fuzztarget.h"
#include "tape/clipboardport.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

int fuzzClipboard(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const std::uint8_t options = data[0];
  RegionalSettings regional;
  if (options & 0x80) {
    regional.decimalSeparator = ",";
    regional.thousandsSeparator = ".";
  }

  NullView view;
  MemoryClipboard clipboard;
  Controller controller(view, clipboard);
  controller.setRegionalSettings(regional);
  controller.setPasteOptions({PasteAddWhere(options % 3), PasteAddWhat((options / 3) % 4)});
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  if (options & 0x40) {
    const std::vector<std::uint8_t> block(data + 1, data + size);
    clipboard.setContents(content, &block);
  } else {
    clipboard.setContents(content, nullptr);
  }
  controller.acEdPasteExecute();

  check(tapeMatchesLog(controller));
  return 0;
}

NUMARILL_FUZZ_ENTRY(fuzzClipboard)
