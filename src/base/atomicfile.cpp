// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "base/numarillerror.h"

namespace {

constexpr std::string_view kTemporaryPrefix = ".numarill-";
constexpr std::string_view kTemporarySuffix = ".tmp";

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason) {
  throw NumarillError("Cannot write file \"" + shownPath(path) + "\". " + reason, reason);
}

[[noreturn]] void fail(const std::filesystem::path& path, int error) {
  fail(path, std::generic_category().message(error));
}

// Writes all of `bytes`, resuming after interruptions and short writes; 0 or the
// errno of the failure.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Creates a new, empty file beside `target` under a name no other file has; the
// permissions of a new file follow the process's umask as for any created file.
// The name is short and of its own, not the target's name with a suffix, so
// that a target whose name is as long as the file system allows can be written
// too; the leading dot keeps a file left behind by a crash out of sight.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++) + std::string(kTemporarySuffix));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The name the sealed temporary file takes: its own with the byte count and
// their CRC-32 before the suffix.
std::filesystem::path sealedName(const std::filesystem::path& temporary, std::string_view bytes) {
  std::string name = temporary.filename().string();
  name.resize(name.size() - kTemporarySuffix.size());
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", unsigned(crc32Of(bytes)));
  name += "-" + std::to_string(bytes.size()) + "-" + crc + std::string(kTemporarySuffix);
  return temporary.parent_path() / name;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

std::uint32_t crc32Of(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = kCrcTable[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string shownPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return (ec ? path : full).lexically_normal().string();
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         LinkAtPath links) {
  std::error_code ec;
  std::filesystem::path target = path;
  if (links == LinkAtPath::Follow && std::filesystem::is_symlink(path, ec)) {
    target = std::filesystem::weakly_canonical(path, ec);
    if (ec) fail(path, ec.value());
  }
  struct stat existing {};
  const bool found = (links == LinkAtPath::Follow ? ::stat(target.c_str(), &existing)
                                                  : ::lstat(target.c_str(), &existing)) == 0;
  const int statError = found ? 0 : errno;
  // A link that is to be replaced is no contents: the new file takes its place
  // with the permissions of a new file.
  const bool exists = found && !S_ISLNK(existing.st_mode);
  if (exists) {
    // Replacing a file is writing it: a read-only file or a folder stays as it is.
    if (S_ISDIR(existing.st_mode)) fail(path, EISDIR);
    // A device, a FIFO or a socket is not contents to replace: the rename would
    // put a plain file in its place (as root, even in place of /dev/null).
    if (!S_ISREG(existing.st_mode)) fail(path, "Not a regular file");
    if (::access(target.c_str(), W_OK) != 0) fail(path, errno);
  } else if (!found && statError != ENOENT) {
    fail(path, statError);
  }

  std::filesystem::path temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) fail(path, errno);
  int error = 0;
  if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // Sealed once every byte is on the disk (see temporaryFileSeal).
  if (error == 0) {
    const std::filesystem::path sealed = sealedName(temporary, bytes);
    if (::rename(temporary.c_str(), sealed.c_str()) != 0)
      error = errno;
    else
      temporary = sealed;
  }
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(path, error);
  }
  // Make the rename itself durable; a failure here no longer loses data.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

std::optional<pid_t> temporaryFileWriter(const std::string& name) {
  constexpr std::string_view prefix = kTemporaryPrefix;
  constexpr std::string_view suffix = kTemporarySuffix;
  if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return std::nullopt;
  const std::string_view middle =
      std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  long pid = 0;
  for (char c : middle.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 1'000'000'000) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid_t(pid);
}

std::optional<TemporarySeal> temporaryFileSeal(const std::string& name) {
  if (!temporaryFileWriter(name)) return std::nullopt;
  // ".numarill-<pid>-<n>-<size>-<crc>.tmp": four fields between the dashes.
  const std::string_view middle = std::string_view(name).substr(
      kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
  std::string_view fields[4];
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < 4) {
    const std::size_t dash = middle.find('-', start);
    fields[count++] = middle.substr(start, dash == std::string_view::npos ? dash : dash - start);
    if (dash == std::string_view::npos) break;
    start = dash + 1;
    if (count == 4) return std::nullopt;  // a fifth field
  }
  if (count != 4 || fields[2].empty() || fields[2].size() > 19 || fields[3].size() != 8)
    return std::nullopt;
  TemporarySeal seal;
  for (const char c : fields[2]) {
    if (c < '0' || c > '9') return std::nullopt;
    seal.size = seal.size * 10 + std::uint64_t(c - '0');
  }
  for (const char c : fields[3]) {
    const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    seal.crc = (seal.crc << 4) | std::uint32_t(digit);
  }
  return seal;
}

bool temporaryFileComplete(const std::string& fileName, std::string_view bytes) {
  const std::optional<TemporarySeal> seal = temporaryFileSeal(fileName);
  return seal && seal->size == bytes.size() && seal->crc == crc32Of(bytes);
}
