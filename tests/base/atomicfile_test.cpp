// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/atomicfile.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>

#include "base/numarillerror.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/ordinaryuser.h"
#include "support/tempfolder.h"

namespace {

// Runs one atomic write and returns the text errorOf gives for it. The rows compare that text, so
// the message form "Cannot write file "path". reason" is part of what is tested.
std::string writeError(const std::filesystem::path& path, const std::string& bytes) {
  return errorOf([&] { writeFileAtomically(path, bytes); });
}

mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Masking with 07777 keeps the permission bits together with setuid, setgid and sticky, and
  // drops the file type, so 0640 compares directly.
  return info.st_mode & 07777;
}

// Lowers the largest file size this process may write, as a full disk would stop
// a write part-way; restores the limit when it goes.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit is lowered. A write past the limit then fails with an
  // error ("File too large") instead of the signal's default action ending the test process. Only
  // the soft limit changes; the hard limit is copied unchanged from m_old.
  explicit FileSizeLimit(rlim_t bytes) {
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit first and the signal handler second, so the ignored signal covers the whole
  // time the lower limit is in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  // Holds the SIGXFSZ disposition std::signal returned, so the destructor can put it back.
  void (*m_oldHandler)(int);
};

// The second write passes a length of 6 so the string keeps its embedded NUL, and the check shows
// every byte is written. The third write replaces the file with zero bytes.
TEST(WriteFileAtomically, CreatesAndReplaces) {
  TempFolder dir;
  const std::string path = dir.file("a.tape");
  writeFileAtomically(path, "first");
  EXPECT_EQ(readText(path), "first");
  writeFileAtomically(path, std::string("sec\0nd", 6));
  EXPECT_EQ(readText(path), std::string("sec\0nd", 6));
  writeFileAtomically(path, "");
  EXPECT_EQ(readText(path), "");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.tape"}) << "no temporary file is left";
}

TEST(WriteFileAtomically, LongestLegalNameIsWritten) {
  TempFolder dir;
  // 250 bytes: a legal name that leaves no room for a suffix.
  const std::string path = dir.file(std::string(245, 'a') + ".tape");
  writeFileAtomically(path, "first");
  // Writing twice covers both creating and replacing at this name length.
  writeFileAtomically(path, "second");
  EXPECT_EQ(readText(path), "second");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{std::string(245, 'a') + ".tape"});
}

// The replaced file keeps its 0640 mode instead of taking the mode a newly created file would get.
TEST(WriteFileAtomically, KeepsPermissionsOfReplacedFile) {
  TempFolder dir;
  const std::string path = dir.file("a.txt");
  writeText(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  writeFileAtomically(path, "new");
  EXPECT_EQ(modeOf(path), 0640u);
  EXPECT_EQ(readText(path), "new");
}

// The link is still a link afterwards and the file it points to holds the new bytes, so the write
// goes through the link rather than replacing it.
TEST(WriteFileAtomically, FollowsSymbolicLink) {
  TempFolder dir;
  writeText(dir.file("real"), "old");
  std::filesystem::create_symlink(dir.file("real"), dir.file("link"));
  writeFileAtomically(dir.file("link"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
  EXPECT_EQ(readText(dir.file("real")), "new");
}

// Both paths fail with the system's reason appended to the message. The folder listing shows that
// neither failure left a temporary file, and the unrelated old.tape keeps its contents.
TEST(WriteFileAtomically, FailuresLeaveEverythingAsItWas) {
  TempFolder dir;
  std::filesystem::create_directory(dir.file("folder"));
  writeText(dir.file("old.tape"), "old contents");
  struct Row {
    const char* name;
    std::string path;
    std::string reason;
  };
  const Row rows[] = {
      {"missing folder", dir.file("missing/a.tape"), "No such file or directory"},
      {"target is a folder", dir.file("folder"), "Is a directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(writeError(row.path, "data"),
              "Cannot write file \"" + row.path + "\". " + row.reason);
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder", "old.tape"}));
  EXPECT_EQ(readText(dir.file("old.tape")), "old contents");
}

// A FIFO, a link to a FIFO and, where it can be made, a character device are each refused with
// "Not a regular file", and none of them is replaced.
TEST(WriteFileAtomically, OnlyARegularFileIsReplaced) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.file("fifo"), dir.file("link-to-fifo"));
  struct Row {
    const char* name;
    std::string path;
  };
  std::vector<Row> rows = {{"a FIFO", dir.file("fifo")},
                           {"a link to a FIFO", dir.file("link-to-fifo")}};
  // A character device can only be made by the superuser; the null device's
  // numbers stand for any device the system holds.
  if (::mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    rows.push_back({"a character device", dir.file("null")});
  else
    std::cout << "[   INFO   ] no character device: mknod is not permitted here\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(writeError(row.path, "data"),
              "Cannot write file \"" + row.path + "\". Not a regular file");
  }
  struct stat info {};
  ASSERT_EQ(::lstat(dir.file("fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left as it was";
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link-to-fifo")));
  // Three rows means mknod succeeded and the device row was added, so there is a device to check.
  if (rows.size() == 3) {
    ASSERT_EQ(::lstat(dir.file("null").c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is left as it was";
  }
  const std::vector<std::string> expected =
      rows.size() == 3 ? std::vector<std::string>{"fifo", "link-to-fifo", "null"}
                       : std::vector<std::string>{"fifo", "link-to-fifo"};
  EXPECT_EQ(dir.entries(), expected) << "no temporary file is left";
}

// The limit is 100 bytes and the write is 1000 bytes, so the write stops part-way with "File too
// large". The old 12 bytes remain and no partial temporary file is left.
TEST(WriteFileAtomically, WriteStoppedPartWayKeepsOldFile) {
  TempFolder dir;
  const std::string path = dir.file("a.tape");
  writeText(path, "old contents");
  std::string error;
  {
    FileSizeLimit limit(100);
    error = writeError(path, std::string(1000, 'x'));
  }
  EXPECT_EQ(error, "Cannot write file \"" + path + "\". File too large");
  EXPECT_EQ(readText(path), "old contents");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.tape"});
}

// The folder dir itself stays writable. Refusing the 0444 file therefore shows that the target's
// own write permission is honoured. In the 0555 folder no file may be created at all, so inFolder
// must stay absent.
TEST(WriteFileAtomically, ReadOnlyFileAndFolderAreRefused) {
  TempFolder dir;
  const std::string file = dir.file("ro.tape");
  writeText(file, "old");
  ::chmod(file.c_str(), 0444);
  std::filesystem::create_directory(dir.file("ro"));
  const std::string inFolder = dir.file("ro/a.tape");
  ::chmod(dir.file("ro").c_str(), 0555);

  // The results are gathered as strings inside asOrdinaryUser and compared only after it returns.
  const std::vector<std::string> seen = asOrdinaryUser(dir, [&] {
    return std::vector<std::string>{writeError(file, "new"), readText(file),
                                    writeError(inFolder, "new"),
                                    std::filesystem::exists(inFolder) ? "written" : "absent"};
  });
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Cannot write file \"" + file + "\". Permission denied", "old",
                      "Cannot write file \"" + inFolder + "\". Permission denied", "absent"}));
}

// The rows pin the name form that temporaryFileWriter accepts. It needs the leading dot, a
// non-empty all-digit writer number, a second number and the .tmp extension. A number too long for
// pid_t, as in the 14-digit row, gives nullopt. A name with a seal appended still yields its
// writer.
TEST(WriteFileAtomically, TemporaryFileNamesTellTheirWriter) {
  struct Row {
    const char* name;
    std::optional<pid_t> writer;
  };
  const Row rows[] = {
      {".numarill-1234-0.tmp", 1234},
      {".numarill-7-15.tmp", 7},
      {".numarill--0.tmp", std::nullopt},
      {".numarill-12a-0.tmp", std::nullopt},
      {".numarill-1234.tmp", std::nullopt},
      {".numarill-.tmp", std::nullopt},
      {"numarill-1234-0.tmp", std::nullopt},
      {".numarill-1234-0.tape", std::nullopt},
      {".numarill-99999999999999-0.tmp", std::nullopt},
      {".numarill-1234-0-5-3610a686.tmp", 1234},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(temporaryFileWriter(row.name), row.writer);
  }
}

// The seal a finished write records in its temporary file's name, and the
// bytes that match it: only those are known to be complete.
TEST(WriteFileAtomically, SealedTemporaryFilesAreKnownComplete) {
  // The first pair ties crc32Of to the common CRC-32 check value of "123456789". The second pair
  // is the value the seal rows write as eight lowercase hex digits.
  EXPECT_EQ(crc32Of("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32Of("hello"), 0x3610A686u);
  struct Row {
    const char* name;
    std::string bytes;
    std::optional<TemporarySeal> seal;
    bool complete;
  };
  // A seal is read only when the name holds a decimal length and exactly eight lowercase hex
  // digits, with nothing after them. A file is complete only when it has a seal and its bytes
  // match both parts. "hell" has the wrong length, five NULs have the right length but the wrong
  // checksum, and "hellO" differs by one letter. Empty bytes with length 0 and checksum 00000000
  // count as complete.
  const Row rows[] = {
      {".numarill-1234-0.tmp", "hello", std::nullopt, false},
      {".numarill-1234-0-5-3610a686.tmp", "hello", TemporarySeal{5, 0x3610A686}, true},
      {".numarill-1234-0-5-3610a686.tmp", "hell", TemporarySeal{5, 0x3610A686}, false},
      {".numarill-1234-0-5-3610a686.tmp", std::string(5, '\0'), TemporarySeal{5, 0x3610A686},
       false},
      {".numarill-1234-0-5-3610a686.tmp", "hellO", TemporarySeal{5, 0x3610A686}, false},
      {".numarill-1234-0-0-00000000.tmp", "", TemporarySeal{0, 0}, true},
      {".numarill-1234-0-5-3610A686.tmp", "hello", std::nullopt, false},
      {".numarill-1234-0-5-3610a68.tmp", "hello", std::nullopt, false},
      {".numarill-1234-0-5-3610a686-1.tmp", "hello", std::nullopt, false},
      {".numarill-1234-0--3610a686.tmp", "hello", std::nullopt, false},
      {".numarill-1234-0-5x-3610a686.tmp", "hello", std::nullopt, false},
      {".numarill-1234-0-5.tmp", "hello", std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(temporaryFileSeal(row.name), row.seal);
    EXPECT_EQ(temporaryFileComplete(row.name, row.bytes), row.complete);
  }
}

}  // namespace
