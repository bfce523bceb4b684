#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading and replacing small files whole.

// The contents of a file of at most `maxSize` bytes. A file that does not exist
// gives an empty string; one that exists but cannot be read (a folder, no
// permission, an error while reading, too large) gives nothing.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxSize);

// Replaces a file's contents, or creates the file. The data is written to a new
// file in the same folder, flushed to disk, and renamed over the old one, so that
// at every moment the file holds either its old or its new contents, whatever
// happens in between. An existing file keeps its permissions; a symbolic link is
// followed and its target replaced. Returns false, with the old file untouched,
// when any step fails.
bool replaceFileContents(const std::filesystem::path& path, std::string_view data);
