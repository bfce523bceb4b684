// SPDX-License-Identifier: GPL-3.0-or-later
// A program file: find the version-information section in any bytes read as an
// ELF file, then read the block it holds.
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>

#include "about/elfsection.h"
#include "about/tverinfoobj.h"
#include "fuzztarget.h"

int fuzzElfSection(const std::uint8_t* data, std::size_t size) {
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  const ElfSection section = readElfSection(file, TVerInfoObj::kSectionName, 0xFFFF);
  if (section.bytes.size() > size) std::abort();
  if (section.result == ElfSection::Found) (void)TVerInfoObj::fromBlock(section.bytes);
  return 0;
}

NUMARILL_FUZZ_ENTRY(fuzzElfSection)
