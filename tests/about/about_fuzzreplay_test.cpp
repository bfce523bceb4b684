// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzreplay.h"

// Each target runs over the stored inputs kept under its own name.
TEST(FuzzReplay, VersionBlock) { replayFuzzInputs("fuzz_version_block", fuzzVersionBlock); }
TEST(FuzzReplay, ElfSection) { replayFuzzInputs("fuzz_elf_section", fuzzElfSection); }
