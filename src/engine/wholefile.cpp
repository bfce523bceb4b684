#include "wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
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

}  // namespace

WholeFile ReadWholeFile(const std::filesystem::path& path, std::size_t maxSize) {
  using Result = WholeFile::Result;
  // Non-blocking, so that opening a pipe without a writer does not wait; the
  // type check below turns such a file away before anything is read.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return failure(Result::Missing, errno);
    return failure(errno == EISDIR ? Result::Folder : Result::CannotOpen, errno);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return failure(Result::CannotOpen, errno);
  if (S_ISDIR(info.st_mode)) return failure(Result::Folder, EISDIR);
  if (!S_ISREG(info.st_mode)) return failure(Result::NotRegularFile, 0);

  // The size is only a hint: the file may change while it is read, so the read
  // goes on to the end of the file but never past maxSize + 1 bytes.
  WholeFile file;
  if (info.st_size > 0) file.bytes.reserve(std::min<std::size_t>(std::size_t(info.st_size), maxSize) + 1);
  char buffer[65536];
  while (true) {
    const std::size_t room = maxSize + 1 - file.bytes.size();
    const ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(Result::CannotRead, errno);
    if (n == 0) break;
    file.bytes.append(buffer, std::size_t(n));
    if (file.bytes.size() > maxSize) return failure(Result::TooLarge, 0);
  }
  return file;
}
