// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzztarget.h"

// Runs every saved input of a fuzz target (tests/data/fuzz/TARGET/: the inputs
// that once crashed it, and a few hard cases) through the target's body, as the
// fuzzer would. A crash, a sanitizer report or a hang fails the test program.
inline void replayFuzzInputs(const std::string& target,
                             int (*body)(const std::uint8_t*, std::size_t)) {
  const std::filesystem::path folder = std::filesystem::path(NUMARILL_FUZZ_INPUTS) / target;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    EXPECT_EQ(body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no saved inputs in " << folder;
}
