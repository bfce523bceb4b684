#include "fuzzreplay.h"

TEST(FuzzReplay, ConversionData) { replayFuzzInputs("fuzz_convert_data", fuzzConvertData); }
