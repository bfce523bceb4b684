// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzreplay.h"

// Passes the name fuzz_settings_file and the function fuzzSettingsFile to replayFuzzInputs.
TEST(FuzzReplay, SettingsFile) { replayFuzzInputs("fuzz_settings_file", fuzzSettingsFile); }
