// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixedfileinfo.h"

namespace {

// 52 bytes make 13 words.
constexpr std::size_t kWords = FixedFileInfo::kSize / 4;

std::array<std::uint32_t, kWords> words(const FixedFileInfo& f) {
  // The order must match the struct's field order, because fromBytes builds the struct from the
  // same positions.
  return {f.signature,        f.structVersion, f.fileVersionMS, f.fileVersionLS, f.productVersionMS,
          f.productVersionLS, f.fileFlagsMask, f.fileFlags,     f.fileOS,        f.fileType,
          f.fileSubtype,      f.fileDateMS,    f.fileDateLS};
}

}  // namespace

std::array<std::uint8_t, FixedFileInfo::kSize> FixedFileInfo::bytes() const {
  std::array<std::uint8_t, kSize> out{};
  const auto w = words(*this);
  for (std::size_t i = 0; i < kWords; ++i)
    for (std::size_t b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<std::uint8_t>(w[i] >> (8 * b));
  return out;
}

FixedFileInfo FixedFileInfo::fromBytes(const std::array<std::uint8_t, kSize>& bytes) {
  std::array<std::uint32_t, kWords> w{};
  for (std::size_t i = 0; i < kWords; ++i)
    for (std::size_t b = 0; b < 4; ++b) w[i] |= std::uint32_t(bytes[i * 4 + b]) << (8 * b);
  return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12]};
}
