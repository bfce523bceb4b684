/*
 * Reads small files whole and replaces a file's contents by writing a fresh sibling file and
 * renaming it over the target. replaceFileContents resolves a symbolic link first. createTemporary
 * then makes a uniquely named file in the same folder, writeAll fills it, fsync flushes it and
 * rename swaps it in, after which the folder is synced. readSmallFile checks the file type through
 * std::filesystem, then reads through a stream in fixed chunks and stops once the size limit is
 * passed.
 */
#include "atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace {

// Writes all of `data`, resuming after interruptions and short writes.
bool writeAll(int fd, std::string_view data) {
  // A short write moves the view past the bytes taken and loops, and EINTR retries without moving;
  // a zero return counts as failure, since it would otherwise loop forever.
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Creates a new, empty file beside `target` with a name no other file has.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  // Shared by every call in the process, so successive temporaries get different numbers; the
  // process id keeps names apart between processes.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL makes the open fail with EEXIST rather than reuse an existing name. Only that error
    // tries the next number; any other error returns -1 at once with errno set.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxSize) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (ec || status.type() == std::filesystem::file_type::directory) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  char buffer[16384];
  while (in) {
    in.read(buffer, sizeof buffer);
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each chunk, so at most one chunk past maxSize is read before giving up.
    if (data.size() > maxSize) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return data;
}

bool replaceFileContents(const std::filesystem::path& path, std::string_view data) {
  std::error_code ec;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(path, ec)) {
    target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
  }
  std::filesystem::path temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return false;
  struct stat existing {};
  bool ok = true;
  // The old file's permission bits are copied onto the temporary. A target that does not exist yet
  // keeps the mode open() gave, 0666 less the umask.
  if (::stat(target.c_str(), &existing) == 0) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  ok = ok && writeAll(fd, data) && ::fsync(fd) == 0;
  // The descriptor is closed on every path, also after a failure, and a failing close counts as a
  // failed write.
  ok = (::close(fd) == 0) && ok;
  // On any failure up to here the temporary is removed and the target is never touched.
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here no longer loses data.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
