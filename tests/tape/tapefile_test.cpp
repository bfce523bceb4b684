#include "tape/tapefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "engine/numarillerror.h"
#include "engine/atomicfile.h"
#include "tempdir.h"

namespace {

std::vector<std::uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const NumarillError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(TapeFileEncode, HeaderThenOneBytePerEvent) {
  const std::vector<TCalcEvent> events = {1, 2, 13, 3};
  EXPECT_EQ(EncodeTapeFile(events), Bytes({0x74, 0x61, 0x70, 0x65, 0x2A, 0x01, 0x02, 0x0D, 0x03}));
  EXPECT_EQ(EncodeTapeFile({}), "tape*");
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
      {"version 41", Bytes({'t', 'a', 'p', 'e', 41, 1}), {}, TapeFile::WrongVersion},
      {"version 43", Bytes({'t', 'a', 'p', 'e', 43}), {}, TapeFile::WrongVersion},
      {"empty tape", "tape*", {}, ""},
      {"events", Bytes({'t', 'a', 'p', 'e', 42, 1, 2, 13, 3}), {1, 2, 13, 3}, ""},
      {"bytes that are no event codes are kept", Bytes({'t', 'a', 'p', 'e', 42, 0xFF, 0x80, 0}),
       {255, 128, 0}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto bytes = AsBytes(row.bytes);
    if (row.error.empty()) {
      EXPECT_EQ(DecodeTapeFile(bytes), row.events);
    } else {
      EXPECT_EQ(ErrorOf([&] { DecodeTapeFile(bytes); }), row.error);
    }
  }
}

TEST(TapeFileDecode, RoundTripOfEveryByte) {
  std::vector<TCalcEvent> events;
  for (int b = 0; b < 256; ++b) events.push_back(b);
  EXPECT_EQ(DecodeTapeFile(AsBytes(EncodeTapeFile(events))), events);
}

TEST(ReadFileBounded, ReadsTheWholeFile) {
  TempDir dir;
  const std::string data(200000, 'x');
  WriteAll(dir.file("a"), data);
  EXPECT_EQ(ReadFileBounded(dir.file("a")), AsBytes(data));
  WriteAll(dir.file("empty"), "");
  EXPECT_TRUE(ReadFileBounded(dir.file("empty")).empty());
}

TEST(ReadFileBounded, LimitIsInclusive) {
  TempDir dir;
  WriteAll(dir.file("a"), "12345");
  EXPECT_EQ(ReadFileBounded(dir.file("a"), 5).size(), 5u);
  EXPECT_EQ(ErrorOf([&] { ReadFileBounded(dir.file("a"), 4); }),
            "Cannot open file \"" + dir.file("a") + "\". The file is too large");
}

TEST(ReadFileBounded, Failures) {
  TempDir dir;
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
    EXPECT_EQ(ErrorOf([&] { ReadFileBounded(row.path); }),
              "Cannot open file \"" + row.path + "\". " + row.reason);
  }
}

// The events of a tape file read block by block, or the message.
std::string EventsReadInBlocks(const std::string& path) {
  std::string events;
  try {
    ReadTapeFileEvents(path, [&events](std::span<const std::uint8_t> bytes) {
      events.append(bytes.begin(), bytes.end());
    });
  } catch (const NumarillError& e) {
    return events + "|" + e.what();
  }
  return events;
}

TEST(ReadTapeFileEvents, GivesWhatTheWholeFileReaderGives) {
  TempDir dir;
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
      {"version 41", Bytes({'t', 'a', 'p', 'e', 41, 1}), std::string("|") + TapeFile::WrongVersion},
      {"empty tape", "tape*", ""},
      {"every byte is kept", "tape*" + Bytes({1, 0xFF, 0x80, 0}), Bytes({1, 0xFF, 0x80, 0})},
      {"more than one block", "tape*" + manyEvents, manyEvents},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteAll(dir.file("a.tape"), row.bytes);
    EXPECT_EQ(EventsReadInBlocks(dir.file("a.tape")), row.result);
  }
}

TEST(ReadTapeFileEvents, RefusesAFileTooLargeBeforeHandingOverEvents) {
  TempDir dir;
  WriteAll(dir.file("large.tape"), "tape*");
  std::filesystem::resize_file(dir.file("large.tape"), TapeFile::MaxFileSize + 1);
  EXPECT_EQ(EventsReadInBlocks(dir.file("large.tape")),
            "|Cannot open file \"" + dir.file("large.tape") + "\". The file is too large");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(EventsReadInBlocks(dir.file("pipe")),
            "|Cannot open file \"" + dir.file("pipe") + "\". Not a regular file");
}

TEST(ReadFileBounded, RelativeNamesAreShownAbsolute) {
  EXPECT_EQ(ErrorOf([&] { ReadFileBounded("no-such-file.tape"); }),
            "Cannot open file \"" + (std::filesystem::current_path() / "no-such-file.tape").string() +
                "\". No such file or directory");
}

}  // namespace
