#include "tape/tapefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

std::vector<std::uint8_t> asBytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(TapeFileEncode, HeaderThenOneBytePerEvent) {
  const std::vector<TCalcEvent> events = {1, 2, 13, 3};
  EXPECT_EQ(encodeTapeFile(events),
            byteString({0x74, 0x61, 0x70, 0x65, 0x2A, 0x01, 0x02, 0x0D, 0x03}));
  EXPECT_EQ(encodeTapeFile({}), "tape*");
}

TEST(TapeFileDecode, Table) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<TCalcEvent> events;
    std::string error;
  };
  const Row rows[] = {
      {"empty file", "", {}, TapeFile::NotATapeFile},
      {"shorter than the signature", "tap", {}, TapeFile::NotATapeFile},
      {"signature without version byte", "tape", {}, TapeFile::NotATapeFile},
      {"wrong signature", "Tape*", {}, TapeFile::NotATapeFile},
      {"signature checked before version", "taxe)", {}, TapeFile::NotATapeFile},
      {"version 41", byteString({'t', 'a', 'p', 'e', 41, 1}), {}, TapeFile::WrongVersion},
      {"version 43", byteString({'t', 'a', 'p', 'e', 43}), {}, TapeFile::WrongVersion},
      {"empty tape", "tape*", {}, ""},
      {"events", byteString({'t', 'a', 'p', 'e', 42, 1, 2, 13, 3}), {1, 2, 13, 3}, ""},
      {"bytes that are no event codes are kept",
       byteString({'t', 'a', 'p', 'e', 42, 0xFF, 0x80, 0}),
       {255, 128, 0},
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto bytes = asBytes(row.bytes);
    if (row.error.empty()) {
      EXPECT_EQ(decodeTapeFile(bytes), row.events);
    } else {
      EXPECT_EQ(errorOf([&] { decodeTapeFile(bytes); }), row.error);
    }
  }
}

TEST(TapeFileDecode, RoundTripOfEveryByte) {
  std::vector<TCalcEvent> events;
  for (int b = 0; b < 256; ++b) events.push_back(b);
  EXPECT_EQ(decodeTapeFile(asBytes(encodeTapeFile(events))), events);
}

TEST(ReadFileBounded, ReadsTheWholeFile) {
  TempFolder dir;
  const std::string data(200000, 'x');
  writeText(dir.file("a"), data);
  EXPECT_EQ(readFileBounded(dir.file("a")), asBytes(data));
  writeText(dir.file("empty"), "");
  EXPECT_TRUE(readFileBounded(dir.file("empty")).empty());
}

TEST(ReadFileBounded, LimitIsInclusive) {
  TempFolder dir;
  writeText(dir.file("a"), "12345");
  EXPECT_EQ(readFileBounded(dir.file("a"), 5).size(), 5u);
  EXPECT_EQ(errorOf([&] { readFileBounded(dir.file("a"), 4); }),
            "Cannot open file \"" + dir.file("a") + "\". The file is too large");
}

TEST(ReadFileBounded, Failures) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Row {
    const char* name;
    std::string path;
    std::string reason;
  };
  const Row rows[] = {
      {"missing file", dir.file("missing.tape"), "No such file or directory"},
      {"missing folder", dir.file("no/such.tape"), "No such file or directory"},
      {"a folder", dir.path().string(), "Is a directory"},
      {"a pipe is not read (it would wait for a writer)", dir.file("pipe"), "Not a regular file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(errorOf([&] { readFileBounded(row.path); }),
              "Cannot open file \"" + row.path + "\". " + row.reason);
  }
}

// The events of a tape file read block by block, or the message.
std::string eventsReadInBlocks(const std::string& path) {
  std::string events;
  try {
    readTapeFileEvents(path, [&events](std::span<const std::uint8_t> bytes) {
      events.append(bytes.begin(), bytes.end());
    });
  } catch (const NumarillError& e) {
    return events + "|" + e.what();
  }
  return events;
}

TEST(ReadTapeFileEvents, GivesWhatTheWholeFileReaderGives) {
  TempFolder dir;
  std::string manyEvents(200000, char(40));
  manyEvents[0] = 1;
  struct Row {
    const char* name;
    std::string bytes;
    std::string result;
  };
  const Row rows[] = {
      {"empty file", "", std::string("|") + TapeFile::NotATapeFile},
      {"signature without version byte", "tape", std::string("|") + TapeFile::NotATapeFile},
      {"wrong signature", "Tape*123", std::string("|") + TapeFile::NotATapeFile},
      {"version 41", byteString({'t', 'a', 'p', 'e', 41, 1}),
       std::string("|") + TapeFile::WrongVersion},
      {"empty tape", "tape*", ""},
      {"every byte is kept", "tape*" + byteString({1, 0xFF, 0x80, 0}),
       byteString({1, 0xFF, 0x80, 0})},
      {"more than one block", "tape*" + manyEvents, manyEvents},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(dir.file("a.tape"), row.bytes);
    EXPECT_EQ(eventsReadInBlocks(dir.file("a.tape")), row.result);
  }
}

TEST(ReadTapeFileEvents, RefusesAFileTooLargeBeforeHandingOverEvents) {
  TempFolder dir;
  writeText(dir.file("large.tape"), "tape*");
  std::filesystem::resize_file(dir.file("large.tape"), TapeFile::MaxFileSize + 1);
  EXPECT_EQ(eventsReadInBlocks(dir.file("large.tape")),
            "|Cannot open file \"" + dir.file("large.tape") + "\". The file is too large");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(eventsReadInBlocks(dir.file("pipe")),
            "|Cannot open file \"" + dir.file("pipe") + "\". Not a regular file");
}

TEST(ReadFileBounded, RelativeNamesAreShownAbsolute) {
  EXPECT_EQ(errorOf([&] { readFileBounded("no-such-file.tape"); }),
            "Cannot open file \"" +
                (std::filesystem::current_path() / "no-such-file.tape").string() +
                "\". No such file or directory");
}

}  // namespace
