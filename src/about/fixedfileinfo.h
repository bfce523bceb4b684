// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The fixed part of version information (VS_FIXEDFILEINFO): 13 little-endian
// 32-bit words, 52 bytes.
struct FixedFileInfo {
  static constexpr std::uint32_t kSignature = 0xFEEF04BD;
  static constexpr std::uint32_t kPrerelease = 0x2;  // the file-flags bit of a beta
  static constexpr std::size_t kSize = 52;

  std::uint32_t signature = kSignature;
  std::uint32_t structVersion = 0x00010000;
  std::uint32_t fileVersionMS = 0;  // major << 16 | minor
  std::uint32_t fileVersionLS = 0;  // release << 16 | build
  std::uint32_t productVersionMS = 0;
  std::uint32_t productVersionLS = 0;
  std::uint32_t fileFlagsMask = 0x3F;
  std::uint32_t fileFlags = 0;
  std::uint32_t fileOS = 0;
  std::uint32_t fileType = 1;  // an application
  std::uint32_t fileSubtype = 0;
  std::uint32_t fileDateMS = 0;
  std::uint32_t fileDateLS = 0;

  std::array<std::uint8_t, kSize> bytes() const;
  static FixedFileInfo fromBytes(const std::array<std::uint8_t, kSize>& bytes);

  bool operator==(const FixedFileInfo&) const = default;
};
