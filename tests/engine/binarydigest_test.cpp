// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "vectortape.h"

// The binary arithmetic gives, byte for byte, what it gave before the machine
// served two arithmetics: random key sequences in every display format, each
// display after each key and each tape line's text, reduced to one digest. The
// digest was taken from the engine as it was before it became generic over its
// number type; any change of a binary result, text or tape line changes it.
namespace {

std::uint64_t binaryEngineDigest() {
  const char* keys[] = {"0",    "1",    "2",    "3", "4",     "5",    "6",    "7",    "8",
                        "9",    ".",    "e",    "+", "-",     "*",    "/",    "^",    "=",
                        "%",    "@",    "r",    "c", "[+/-]", "[CE]", "[MS]", "[M+]", "[M-]",
                        "[MR]", "[MC]", "[BS]", "9", "5",     "0",    "1"};
  std::uint64_t hash = 1469598103934665603ull;
  auto add = [&hash](const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ 0xff) * 1099511628211ull;
  };
  std::mt19937 random(2026);
  for (int mode = 0; mode < 5; ++mode) {
    for (int sequence = 0; sequence < 400; ++sequence) {
      Calculator calc;
      calc.context.fixFloat = DisplayMode(mode);
      const int length = 1 + int(random() % 60);
      for (int k = 0; k < length; ++k) {
        calc.keys(keys[random() % std::size(keys)]);
        add(calc.display());
      }
      for (const std::string& line : calc.texts()) add(line);
    }
  }
  return hash;
}

TEST(BinaryArithmetic, ResultsAreThoseOfTheEngineBeforeItBecameGeneric) {
  EXPECT_EQ(binaryEngineDigest(), 10373486984354604965ull);
}

}  // namespace
