#include "atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

}  // namespace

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
