// SPDX-License-Identifier: GPL-3.0-or-later
#include "wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() { reset(-1); }
  void reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

WholeFile failure(WholeFile::Result result, int error) {
  WholeFile file;
  file.result = result;
  file.error = error;
  return file;
}

// Opens a file for one of the readers below: a regular file only, opened
// non-blocking so that a pipe without a writer does not wait; the type check
// turns such a file away before anything is read.
WholeFile::Result openRegular(const std::filesystem::path& path, FileDescriptor& fd,
                              struct stat& info, int& error) {
  using Result = WholeFile::Result;
  fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    error = errno;
    if (error == ENOENT || error == ENOTDIR) return Result::Missing;
    return error == EISDIR ? Result::Folder : Result::CannotOpen;
  }
  if (::fstat(fd.get(), &info) != 0) {
    error = errno;
    return Result::CannotOpen;
  }
  if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
    return Result::Folder;
  }
  if (!S_ISREG(info.st_mode)) return Result::NotRegularFile;
  return Result::Ok;
}

// Reads an open file to its end a block at a time, handing each block to
// `take`, but never more than maxSize + 1 bytes: the size fstat gave is only a
// hint, since the file may change while it is read.
WholeFile readBlocks(int fd, std::size_t maxSize,
                     const std::function<void(std::string_view)>& take) {
  using Result = WholeFile::Result;
  std::size_t total = 0;
  char buffer[65536];
  while (true) {
    const std::size_t room = maxSize + 1 - total;
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(Result::CannotRead, errno);
    if (n == 0) return WholeFile{};
    total += std::size_t(n);
    if (total > maxSize) return failure(Result::TooLarge, 0);
    take(std::string_view(buffer, std::size_t(n)));
  }
}

}  // namespace

WholeFile readWholeFile(const std::filesystem::path& path, std::size_t maxSize) {
  using Result = WholeFile::Result;
  FileDescriptor fd(-1);
  struct stat info {};
  int error = 0;
  if (const Result opened = openRegular(path, fd, info, error); opened != Result::Ok)
    return failure(opened, error);

  std::string bytes;
  if (info.st_size > 0)
    bytes.reserve(std::min<std::size_t>(std::size_t(info.st_size), maxSize) + 1);
  WholeFile file =
      readBlocks(fd.get(), maxSize, [&bytes](std::string_view block) { bytes.append(block); });
  if (file.ok()) file.bytes = std::move(bytes);
  return file;
}

WholeFile readFileInPieces(const std::filesystem::path& path, std::size_t maxSize,
                           const std::function<void(std::string_view)>& take) {
  using Result = WholeFile::Result;
  FileDescriptor fd(-1);
  struct stat info {};
  int error = 0;
  if (const Result opened = openRegular(path, fd, info, error); opened != Result::Ok)
    return failure(opened, error);
  if (info.st_size > 0 && std::size_t(info.st_size) > maxSize) return failure(Result::TooLarge, 0);
  return readBlocks(fd.get(), maxSize, take);
}
