#include "fuzzreplay.h"

TEST(FuzzReplay, SettingsFile) { replayFuzzInputs("fuzz_settings_file", fuzzSettingsFile); }
