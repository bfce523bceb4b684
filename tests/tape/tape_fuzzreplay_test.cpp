// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzreplay.h"

// Each test hands a fuzz input name and its entry function to replayFuzzInputs.
TEST(FuzzReplay, TapeFile) { replayFuzzInputs("fuzz_tape_file", fuzzTapeFile); }

TEST(FuzzReplay, Clipboard) { replayFuzzInputs("fuzz_clipboard", fuzzClipboard); }
