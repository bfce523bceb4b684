#include "tapefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/numarillerror.h"
#include "engine/atomicfile.h"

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

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, const std::string& reason) {
  throw NumarillError(std::string(what) + " \"" + ShownPath(path) + "\". " + reason);
}

std::string reasonOf(int error) { return std::generic_category().message(error); }

}  // namespace

std::string EncodeTapeFile(std::span<const TCalcEvent> events) {
  std::string bytes;
  bytes.reserve(TapeFile::HeaderSize + events.size());
  for (std::uint8_t b : TapeFile::Signature) bytes.push_back(static_cast<char>(b));
  bytes.push_back(static_cast<char>(TapeFile::TapeFileVersion));
  // One byte per event: the codes the engine knows are 0..53.
  for (TCalcEvent event : events) bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(event)));
  return bytes;
}

std::vector<TCalcEvent> DecodeTapeFile(std::span<const std::uint8_t> bytes) {
  const auto& sig = TapeFile::Signature;
  if (bytes.size() < TapeFile::HeaderSize || !std::equal(sig.begin(), sig.end(), bytes.begin()))
    throw NumarillError(TapeFile::NotATapeFile);
  if (bytes[sig.size()] != TapeFile::TapeFileVersion) throw NumarillError(TapeFile::WrongVersion);
  return std::vector<TCalcEvent>(bytes.begin() + TapeFile::HeaderSize, bytes.end());
}

std::vector<std::uint8_t> ReadFileBounded(const std::filesystem::path& path, std::size_t maxSize) {
  // Non-blocking, so that opening a pipe without a writer does not wait; the
  // type check below turns such a file away before anything is read.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) fail("Cannot open file", path, reasonOf(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail("Cannot open file", path, reasonOf(errno));
  if (S_ISDIR(info.st_mode)) fail("Cannot open file", path, reasonOf(EISDIR));
  if (!S_ISREG(info.st_mode)) fail("Cannot open file", path, "Not a regular file");

  // The size is only a hint: the file may change while it is read, so the read
  // goes on to the end of the file but never past maxSize + 1 bytes.
  std::vector<std::uint8_t> bytes;
  if (info.st_size > 0) bytes.reserve(std::min<std::size_t>(std::size_t(info.st_size), maxSize) + 1);
  std::uint8_t buffer[65536];
  while (true) {
    const std::size_t room = maxSize + 1 - bytes.size();
    const ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("Cannot read file", path, reasonOf(errno));
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > maxSize) fail("Cannot open file", path, "The file is too large");
  }
  return bytes;
}
