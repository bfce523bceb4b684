// SPDX-License-Identifier: GPL-3.0-or-later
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

// Copies each character of the string into a byte vector, the form the decoders take.
std::vector<std::uint8_t> asBytes(const std::string& s) { return {s.begin(), s.end()}; }

// The header is spelled out as bytes, and the empty tape shows that the same five bytes are
// "tape*". Each event then follows as one byte.
TEST(TapeFileEncode, HeaderThenOneBytePerEvent) {
  const std::vector<TCalcEvent> events = {1, 2, 13, 3};
  EXPECT_EQ(encodeTapeFile(events),
            byteString({0x74, 0x61, 0x70, 0x65, 0x2A, 0x01, 0x02, 0x0D, 0x03}));
  EXPECT_EQ(encodeTapeFile({}), "tape*");
}

// A file must start with "tape" and a version byte. Version 42 is followed by the events. Version
// 43 must carry an event count, so a file that stops after its version byte is not a tape file.
// Any other version gives WrongVersion. "taxe)" fails on its signature because the signature is
// checked before the version.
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
      {"version 44", byteString({'t', 'a', 'p', 'e', 44}), {}, TapeFile::WrongVersion},
      {"version 43 without its event count",
       byteString({'t', 'a', 'p', 'e', 43}),
       {},
       TapeFile::NotATapeFile},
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
    // An empty error means the decode must succeed. Otherwise errorOf must give that message.
    if (row.error.empty()) {
      EXPECT_EQ(decodeTapeFile(bytes), row.events);
    } else {
      EXPECT_EQ(errorOf([&] { decodeTapeFile(bytes); }), row.error);
    }
  }
}

// All 256 byte values, 0xFF included, must survive encoding and decoding unchanged.
TEST(TapeFileDecode, RoundTripOfEveryByte) {
  std::vector<TCalcEvent> events;
  for (int b = 0; b < 256; ++b) events.push_back(b);
  EXPECT_EQ(decodeTapeFile(asBytes(encodeTapeFile(events))), events);
}

// A file of 200000 bytes must come back whole, and an empty file as an empty vector.
TEST(ReadFileBounded, ReadsTheWholeFile) {
  TempFolder dir;
  const std::string data(200000, 'x');
  writeText(dir.file("a"), data);
  EXPECT_EQ(readFileBounded(dir.file("a")), asBytes(data));
  writeText(dir.file("empty"), "");
  EXPECT_TRUE(readFileBounded(dir.file("empty")).empty());
}

// A limit equal to the file size (5) is accepted. A limit of 4 fails, and the message quotes the
// path.
TEST(ReadFileBounded, LimitIsInclusive) {
  TempFolder dir;
  writeText(dir.file("a"), "12345");
  EXPECT_EQ(readFileBounded(dir.file("a"), 5).size(), 5u);
  EXPECT_EQ(errorOf([&] { readFileBounded(dir.file("a"), 4); }),
            "Cannot open file \"" + dir.file("a") + "\". The file is too large");
}

TEST(ReadFileBounded, Failures) {
  TempFolder dir;
  // mkfifo makes a named pipe with mode 0600. ASSERT ends the test if the pipe cannot be made.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Row {
    const char* name;
    std::string path;
    std::string reason;
  };
  // Each message is the quoted path followed by ". " and the reason. A pipe is refused as "Not a
  // regular file" instead of being read.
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
  // Appends each block the reader hands over. On a NumarillError it returns the events read so
  // far, then "|" and the message, so a row can show both partial events and the failure.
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
  // 200000 events are more than one block. The first is set to 1 so the run does not start with
  // 40.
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
      {"version 43: the counted events alone",
       "tape+" + byteString({3, 0, 0, 0, 1, 13, 2}) + "note" + byteString({1, 0, 0, 0}) +
           byteString({0, 0, 0, 0, 2, 0}) + "ab",
       byteString({1, 13, 2})},
      {"version 43 with a damaged notes block",
       "tape+" + byteString({1, 0, 0, 0, 1}) + "note" + byteString({1, 0, 0, 0}),
       byteString({1}) + "|" + TapeFile::NotATapeFile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(dir.file("a.tape"), row.bytes);
    EXPECT_EQ(eventsReadInBlocks(dir.file("a.tape")), row.result);
  }
}

// Here the size is checked before any block is handed over. A file one byte over MaxFileSize gives
// no events, only the message.
TEST(ReadTapeFileEvents, RefusesAFileTooLargeBeforeHandingOverEvents) {
  TempFolder dir;
  writeText(dir.file("large.tape"), "tape*");
  // resize_file pads the file after "tape*" with zero bytes.
  std::filesystem::resize_file(dir.file("large.tape"), TapeFile::MaxFileSize + 1);
  EXPECT_EQ(eventsReadInBlocks(dir.file("large.tape")),
            "|Cannot open file \"" + dir.file("large.tape") + "\". The file is too large");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(eventsReadInBlocks(dir.file("pipe")),
            "|Cannot open file \"" + dir.file("pipe") + "\". Not a regular file");
}

// A version 43 file: "tape", 43, the event count, the events, "note", the note
// count, and each note as line index, length and text.
std::string u32(std::uint32_t v) {
  // Writes v as four bytes, lowest first, so u32(4) is 04 00 00 00. u16 below writes two bytes in
  // the same order.
  return byteString({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}
std::string u16(std::uint32_t v) { return byteString({int(v & 0xFF), int(v >> 8 & 0xFF)}); }
// A note is its line index as u32, its byte length as u16, then its text.
std::string noteBytes(std::uint32_t line, const std::string& text) {
  return u32(line) + u16(std::uint32_t(text.size())) + text;
}
const std::string kEvents = byteString({1, 13, 2, 40});  // 1+2=: lines 1 +, 2 =, 3 T
// Builds a version 43 file with the four kEvents and a note count that need not match the notes
// that follow. This lets the damaged rows below give a wrong count.
std::string notesFile(std::uint32_t count, const std::string& notes) {
  return "tape+" + u32(4) + kEvents + "note" + u32(count) + notes;
}

// With no notes the encoder must write version 42, byte for byte the same as the encoder without
// notes.
TEST(TapeFileNotes, ATapeWithoutNotesKeepsVersion42ByteForByte) {
  const std::vector<TCalcEvent> events = {1, 13, 2, 40};
  EXPECT_EQ(encodeTapeFile(events, {}), "tape*" + kEvents);
  EXPECT_EQ(encodeTapeFile(events, {}), encodeTapeFile(events));
}

TEST(TapeFileNotes, NotesMakeVersion43) {
  const std::vector<TCalcEvent> events = {1, 13, 2, 40};
  const TapeNotes notes = {{0, "rent"}, {2, "Gr\xC3\xBC\xC3\x9F"}};
  const std::string bytes = encodeTapeFile(events, notes);
  // The notes are written in line order, each in the form noteBytes gives.
  EXPECT_EQ(bytes, notesFile(2, noteBytes(0, "rent") + noteBytes(2, "Gr\xC3\xBC\xC3\x9F")));
  const TapeFileContents contents = decodeTapeFileContents(asBytes(bytes));
  EXPECT_EQ(contents.events, events);
  EXPECT_EQ(contents.notes, notes);
  // decodeTapeFile reads a version 43 file too, giving its events and leaving out the notes.
  EXPECT_EQ(decodeTapeFile(asBytes(bytes)), events);
}

TEST(TapeFileNotes, LongestNoteAndTheSizeLimit) {
  std::string longest;
  // MaxCharacters copies of a four-byte UTF-8 sequence must equal MaxBytes, so a note of the most
  // characters, each of the longest UTF-8 length, still round-trips.
  for (std::size_t k = 0; k < TapeNote::MaxCharacters; ++k) longest += "\xF0\x9F\x98\x80";
  ASSERT_EQ(longest.size(), TapeNote::MaxBytes);
  const TapeNotes notes = {{0, longest}};
  EXPECT_EQ(
      decodeTapeFileContents(asBytes(encodeTapeFile(std::vector<TCalcEvent>{1, 13}, notes))).notes,
      notes);
  // Events and notes together must fit the largest file a reader opens.
  const std::vector<TCalcEvent> full(TapeFile::MaxEvents, 1);
  // MaxEvents events after the "tape*" header fill MaxFileSize exactly, so adding any note must
  // throw TooLongToSave.
  EXPECT_EQ(encodeTapeFile(full).size(), TapeFile::MaxFileSize);
  EXPECT_EQ(errorOf([&] { encodeTapeFile(full, {{0, "x"}}); }), TapeFile::TooLongToSave);
}

TEST(TapeFileNotes, DamagedNotesBlocksAreNotTapeFiles) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  const std::string rent = noteBytes(0, "rent");
  // Every row must be refused. A count of zero notes is refused, and so are an empty note, a note
  // of 801 bytes or of 201 characters, control characters, invalid or overlong UTF-8, a surrogate,
  // a trailing space, line indices that do not increase, an index of 0x80000000 and bytes after
  // the last note.
  const Row rows[] = {
      {"count cut short", "tape+" + byteString({4, 0, 0})},
      {"more events counted than the file holds", "tape+" + u32(5) + kEvents},
      {"event count beyond the largest tape", "tape+" + u32(0xFFFFFFFF) + kEvents},
      {"no notes block", "tape+" + u32(4) + kEvents},
      {"wrong tag", "tape+" + u32(4) + kEvents + "nope" + u32(1) + rent},
      {"note count cut short", "tape+" + u32(4) + kEvents + "note" + byteString({1, 0})},
      {"no notes", notesFile(0, "")},
      {"more notes counted than there are", notesFile(2, rent)},
      {"a huge note count", notesFile(0xFFFFFFFF, rent)},
      {"note cut short", notesFile(1, u32(0) + u16(4) + "ren")},
      {"length beyond the block", notesFile(1, u32(0) + u16(0xFFFF) + "rent")},
      {"empty note", notesFile(1, u32(0) + u16(0))},
      {"longer than a note may be", notesFile(1, noteBytes(0, std::string(801, 'x')))},
      {"more than 200 characters", notesFile(1, noteBytes(0, std::string(201, 'x')))},
      {"a tab in a note", notesFile(1, noteBytes(0, "a\tb"))},
      {"a line break in a note", notesFile(1, noteBytes(0, "a\nb"))},
      {"a C1 control character", notesFile(1, noteBytes(0, "a\xC2\x85"))},
      {"broken UTF-8", notesFile(1, noteBytes(0, "a\xC3"))},
      {"an overlong UTF-8 sequence", notesFile(1, noteBytes(0, "\xC0\xAF"))},
      {"a UTF-16 surrogate", notesFile(1, noteBytes(0, "\xED\xA0\x80"))},
      {"space at the end", notesFile(1, noteBytes(0, "rent "))},
      {"lines out of order", notesFile(2, noteBytes(2, "b") + noteBytes(1, "a"))},
      {"two notes on one line", notesFile(2, noteBytes(1, "a") + noteBytes(1, "b"))},
      {"a line index beyond any tape", notesFile(1, noteBytes(0x80000000, "a"))},
      {"bytes after the last note", notesFile(1, rent + "x")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each damaged block must give the one NotATapeFile message, not a message about its own
    // defect.
    EXPECT_EQ(errorOf([&] { decodeTapeFileContents(asBytes(row.bytes)); }), TapeFile::NotATapeFile);
  }
}

TEST(ReadFileBounded, RelativeNamesAreShownAbsolute) {
  // A relative name appears in the message joined to the current working directory.
  EXPECT_EQ(errorOf([&] { readFileBounded("no-such-file.tape"); }),
            "Cannot open file \"" +
                (std::filesystem::current_path() / "no-such-file.tape").string() +
                "\". No such file or directory");
}

}  // namespace
