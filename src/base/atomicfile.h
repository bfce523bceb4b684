// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Replaces a file's contents, or creates the file, so that the old contents
// survive any failure: the bytes go to a new file in the same folder, are
// flushed to disk, and only then is the new file renamed over the target. An
// existing file keeps its permissions and must be writable; a symbolic link is
// followed and its target replaced. Only a regular file is ever replaced: a
// folder, a device, a FIFO or a socket (or a link to one) is refused. Raises
// NumarillError naming the file and the reason when any step fails; the target
// is then untouched and no temporary file is left behind.
//
// The program's own files (the kept tape) lie in a folder it checked and must
// never be redirected: with LinkAtPath::Replace a symbolic link at the path is
// replaced by the file, and whatever it pointed to stays untouched.
enum class LinkAtPath {
  Follow,   // a file the user named: a link is followed and its target replaced
  Replace,  // a file of the program's own: a link is replaced, never followed
};
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         LinkAtPath links = LinkAtPath::Follow);

// The process id of the writer whose temporary file bears this name
// (".numarill-<pid>-<n>.tmp", or sealed ".numarill-<pid>-<n>-<size>-<crc>.tmp"),
// when the name is one: a crash between the write and the rename leaves such a
// file behind.
std::optional<pid_t> temporaryFileWriter(const std::string& fileName);

// A temporary file is sealed once all of its bytes are on the disk: the writer
// renames it, recording last the byte count and their CRC-32 in its name, and
// only then renames it over the target. A file left behind without a seal, or
// whose bytes do not match it (a power cut before the data reached the disk),
// is not known to be complete.
struct TemporarySeal {
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  bool operator==(const TemporarySeal&) const = default;
};
std::optional<TemporarySeal> temporaryFileSeal(const std::string& fileName);
// Whether `bytes` are the whole contents the writer sealed in the file's name.
bool temporaryFileComplete(const std::string& fileName, std::string_view bytes);
// The CRC-32 (as zlib and PNG compute it) of the bytes.
std::uint32_t crc32Of(std::string_view bytes);

// The path as the messages show it: absolute when it can be made so.
std::string shownPath(const std::filesystem::path& path);
