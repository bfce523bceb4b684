// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading small files whole.

// The contents of a file of at most `maxSize` bytes. A file that does not exist
// gives an empty string; one that exists but cannot be read (a folder, no
// permission, an error while reading, too large) gives nothing.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxSize);
