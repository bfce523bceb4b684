// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Each fuzz target's body is a named function, so that the regression tests can
// replay saved inputs through exactly the code the fuzzer ran. The libFuzzer
// entry point is defined only in the fuzzer build.
#ifdef NUMARILL_FUZZ_REPLAY
#define NUMARILL_FUZZ_ENTRY(function)
#else
#define NUMARILL_FUZZ_ENTRY(function)                                                 \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    return function(data, size);                                                      \
  }
#endif

int fuzzConvertData(const std::uint8_t* data, std::size_t size);
int fuzzSettingsFile(const std::uint8_t* data, std::size_t size);
int fuzzVersionBlock(const std::uint8_t* data, std::size_t size);
int fuzzElfSection(const std::uint8_t* data, std::size_t size);
int fuzzTapeFile(const std::uint8_t* data, std::size_t size);
int fuzzClipboard(const std::uint8_t* data, std::size_t size);
