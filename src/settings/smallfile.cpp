// SPDX-License-Identifier: GPL-3.0-or-later
#include "smallfile.h"

#include "base/wholefile.h"

// Reads a file whole up to maxSize bytes, turning a missing file into an empty string and other
// failures into nothing.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxSize) {
  WholeFile file = readWholeFile(path, maxSize);
  if (file.result == WholeFile::Result::Missing) return std::string();
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}
