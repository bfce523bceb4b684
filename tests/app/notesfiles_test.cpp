// SPDX-License-Identifier: GPL-3.0-or-later
// Notes wherever the tape goes: tape files (version 43), the text export, the
// text of a tape file, copy, and the kept tape.
#include <cstdint>

#include "app/tapefiletext.h"
#include "base/numarillerror.h"
#include "controllerfixture.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"
#include "tape/clipboardblock.h"
#include "tape/tapefile.h"

namespace {

class NotesFiles : public ControllerTest {
 protected:
  TempFolder dir;

  // 12 +, 3 =, 15 T with notes on the first and the last line.
  void SetUp() override {
    keys("12+3=");
    note(0, "rent");
    note(2, "M\xC3\xA4rz");
  }
  // setNote acts on the selected line, so the line is selected first; an empty text removes the
  // note, which the version 42 test relies on.
  void note(int line, const std::string& text) {
    select(line);
    c.setNote(text);
  }
  std::vector<std::string> notes() const {
    std::vector<std::string> out;
    for (int i = 0; i < c.tape().count(); ++i) out.push_back(c.tape().note(i));
    return out;
  }
};

// Encodes v as four little-endian bytes, lowest first, so u32(5) gives bytes 5, 0, 0, 0.
std::string u32(std::uint32_t v) {
  return byteString({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

TEST_F(NotesFiles, SaveWritesVersion43AndOpenBringsTheNotesBack) {
  c.WriteTapeFile(dir.file("a.tape"));
  // Expected layout: "tape", version byte 43, the event count, the events, then "note", the note
  // count and, for each note, its line index, a two-byte little-endian length and the text bytes.
  // "M\xC3\xA4rz" is five bytes in UTF-8, hence length 5.
  EXPECT_EQ(readText(dir.file("a.tape")),
            "tape" + byteString({43}) + u32(5) + byteString({1, 2, 13, 3, 40}) + "note" + u32(2) +
                u32(0) + byteString({4, 0}) + "rent" + u32(2) + byteString({5, 0}) + "M\xC3\xA4rz");
  c.acFilNewExecute();
  c.LoadTape(dir.file("a.tape"));
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "3 =", "15 T"}));
  EXPECT_EQ(notes(), (std::vector<std::string>{"rent", "", "M\xC3\xA4rz"}));
  expectLogReproducesTape();
}

TEST_F(NotesFiles, ATapeWhoseNotesWereRemovedSavesAsVersion42) {
  note(0, "");
  note(2, "");
  c.WriteTapeFile(dir.file("a.tape"));
  // With no notes left the writer falls back to version 42 ("*" is byte 42), with no event count
  // and no notes block.
  EXPECT_EQ(readText(dir.file("a.tape")), "tape*" + byteString({1, 2, 13, 3, 40}));
}

TEST_F(NotesFiles, ADamagedNotesBlockChangesNothing) {
  const std::string events = byteString({1, 2, 13, 3, 40});
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"a note past the tape's last line",
       "tape+" + u32(5) + events + "note" + u32(1) + u32(3) + byteString({1, 0}) + "x"},
      {"a note cut short",
       "tape+" + u32(5) + events + "note" + u32(1) + u32(0) + byteString({9, 0}) + "x"},
      {"events counted that are not there", "tape+" + u32(9) + events},
  };
  // Each row ("+" is byte 43) must fail as NotATapeFile and leave the loaded tape and its notes as
  // they were. The rows are line index 3 on a three-line tape, a length of 9 with one byte left,
  // and an event count of 9 with only five events present.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(dir.file("bad.tape"), row.bytes);
    EXPECT_EQ(errorOf([&] { c.LoadTape(dir.file("bad.tape")); }), TapeFile::NotATapeFile);
    EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "3 =", "15 T"}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"rent", "", "M\xC3\xA4rz"}));
  }
}

TEST_F(NotesFiles, TheTextExportWritesTheNoteAsAThirdField) {
  c.WriteTapeText(dir.file("a.txt"));
  // Lines without a note keep two tab-separated fields, and the file ends lines with CR LF while
  // TapeText returns them without line ends.
  EXPECT_EQ(readText(dir.file("a.txt")), "12\t+\trent\r\n3\t=\r\n15\tT\tM\xC3\xA4rz\r\n");
  EXPECT_EQ(c.TapeText(), (std::vector<std::string>{"12\t+\trent", "3\t=", "15\tT\tM\xC3\xA4rz"}));
}

TEST_F(NotesFiles, TheTextOfATapeFileHasTheNotes) {
  c.WriteTapeFile(dir.file("a.tape"));
  std::vector<std::string> lines;
  // Reads the tape file without loading it into the controller; with default regional settings and
  // Float it yields the same lines as the controller's own export.
  tapeFileText(dir.file("a.tape"), RegionalSettings{}, DisplayMode::Float,
               [&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines, c.TapeText());
  writeText(dir.file("past.tape"), "tape+" + u32(5) + byteString({1, 2, 13, 3, 40}) + "note" +
                                       u32(1) + u32(3) + byteString({1, 0}) + "x");
  EXPECT_EQ(errorOf([&] {
              tapeFileText(dir.file("past.tape"), RegionalSettings{}, DisplayMode::Float,
                           [](const std::string&) {});
            }),
            TapeFile::NotATapeFile);
}

TEST_F(NotesFiles, CopyPutsTheNoteInTheTextAndOnlyEventsInTheBlock) {
  // With no selection the copy takes the whole tape. The text uses LF line ends and carries the
  // notes, while the private block holds the events alone.
  c.clearSelection();
  c.acEdCopyExecute();
  EXPECT_EQ(clipboard.text(), "12\t+\trent\n3\t=\n15\tT\tM\xC3\xA4rz\n");
  EXPECT_EQ(ReadClipEvents(clipboard.privateBlock()), events("12+3="));
}

}  // namespace
