// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// A whole file read with a bound: never more than `maxSize` + 1 bytes are taken,
// and only a regular file is read, so that a huge, endless or blocking file
// (a device, a pipe without a writer) can neither exhaust memory nor hang the
// program. The callers turn each result into their own message.
struct WholeFile {
  enum class Result {
    Ok,
    Missing,         // no such file (or folder on the way)
    Folder,          // the name is a folder
    NotRegularFile,  // a device, a pipe, a socket
    CannotOpen,      // any other failure to open it
    CannotRead,      // a failure while reading
    TooLarge,        // more than maxSize bytes
  };
  Result result = Result::Ok;
  int error = 0;  // errno of a failed open or read
  std::string bytes;

  bool ok() const { return result == Result::Ok; }
};

WholeFile readWholeFile(const std::filesystem::path& path, std::size_t maxSize);

// The same file read with the same checks and bound, but handed to `take` a
// block at a time instead of being kept, so that memory does not grow with the
// file; the result's bytes stay empty. A file larger than `maxSize` is refused
// before anything is handed over, unless it grows while it is read.
WholeFile readFileInPieces(const std::filesystem::path& path, std::size_t maxSize,
                           const std::function<void(std::string_view)>& take);
