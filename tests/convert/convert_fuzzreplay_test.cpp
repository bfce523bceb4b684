// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzreplay.h"

// Replays the saved fuzz_convert_data inputs through fuzzConvertData as an ordinary test.
TEST(FuzzReplay, ConversionData) { replayFuzzInputs("fuzz_convert_data", fuzzConvertData); }
