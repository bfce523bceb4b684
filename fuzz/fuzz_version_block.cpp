// SPDX-License-Identifier: GPL-3.0-or-later
// A version-information block: read any bytes as VS_VERSIONINFO and build the
// About box's texts from them.
#include <cstdlib>
#include <span>

#include "about/abouttexts.h"
#include "about/tverinfoobj.h"
#include "fuzztarget.h"

int fuzzVersionBlock(const std::uint8_t* data, std::size_t size) {
  const TVerInfoObj info = TVerInfoObj::fromBlock(std::span(data, size));
  const AboutTexts texts = aboutTexts(info, "Numarill");
  (void)aboutLines(texts);
  for (const TVerLangObj& table : info.stringTables()) (void)table.values();
  // A failed read keeps nothing.
  if (info.status() == VerInfoStatus::Unreadable &&
      (!info.stringTables().empty() || !info.translations().empty()))
    std::abort();
  return 0;
}

NUMARILL_FUZZ_ENTRY(fuzzVersionBlock)
