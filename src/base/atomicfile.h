#pragma once

#include <filesystem>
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
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The path as the messages show it: absolute when it can be made so.
std::string shownPath(const std::filesystem::path& path);
