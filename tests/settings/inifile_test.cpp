// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

// Each test gets a fresh temporary folder, and the settings file is named inside it with an
// upper-case .INI extension.
class IniFileTest : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "numarill.INI";
};

// Every read of a missing file returns the default it was given, and reading never creates the
// file.
TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
  const IniFile ini(path);
  EXPECT_EQ(ini.readString("Settings", "TapeFolder", "/opt"), "/opt");
  EXPECT_EQ(ini.readInteger("Settings", "FixFloat", 3), 3);
  EXPECT_TRUE(ini.readBool("Settings", "TapeVisible", true));
  EXPECT_FALSE(ini.sectionExists("Settings"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// readInteger returns the default for a value that is not a number and for an empty one. readBool
// returns its default for "yes" both ways, and reads any non-zero number, -3 here, as true.
// readString returns an empty value as "" and trims blanks around the value.
TEST_F(IniFileTest, ReadsTypedValues) {
  writeText(path,
            "[Settings]\nhex=0x2\ndollar=$1F\nword=yes\nzero=0\nneg=-3\nempty=\n"
            "[Tape Settings]\nFont name=  DejaVu Sans  \n");
  const IniFile ini(path);
  EXPECT_EQ(ini.readInteger("settings", "HEX", 0), 2);
  EXPECT_EQ(ini.readInteger("Settings", "dollar", 0), 31);
  EXPECT_EQ(ini.readInteger("Settings", "word", 7), 7);
  EXPECT_EQ(ini.readInteger("Settings", "empty", 7), 7);
  EXPECT_EQ(ini.readInteger("Settings", "neg", 0), -3);
  EXPECT_TRUE(ini.readBool("Settings", "word", true));
  EXPECT_FALSE(ini.readBool("Settings", "word", false));
  EXPECT_FALSE(ini.readBool("Settings", "zero", true));
  EXPECT_TRUE(ini.readBool("Settings", "neg", false));
  EXPECT_EQ(ini.readString("Settings", "empty", "default"), "");
  EXPECT_EQ(ini.readString("Tape Settings", "Font name", ""), "DejaVu Sans");
}

// Two objects share one path: each write reaches the file at once, and the other object's reads
// see it. The last write rewrites TapeVisible in its old place and does not add a new line.
TEST_F(IniFileTest, WritesThroughAtOnce) {
  IniFile writer(path);
  const IniFile reader(path);
  writer.writeBool("Settings", "TapeVisible", false);
  EXPECT_FALSE(reader.readBool("Settings", "TapeVisible", true));
  writer.writeInteger("Settings", "FixFloat", 4);
  writer.writeString("Tape Settings", "Font name", "Sans");
  EXPECT_EQ(reader.readInteger("SETTINGS", "fixfloat", 0), 4);
  writer.writeBool("Settings", "TapeVisible", true);
  EXPECT_EQ(readText(path),
            "[Settings]\nTapeVisible=1\nFixFloat=4\n\n[Tape Settings]\nFont name=Sans\n");
}

// Counts the writes of the file and passes each on, or fails it.
struct CountingWriter {
  // Counts every call to the writer; when fail is set, each call throws before anything is
  // written.
  int writes = 0;
  bool fail = false;
  IniFile::Writer writer() {
    // The lambda captures this, so the CountingWriter must outlive every IniFile built from
    // writer().
    return [this](const std::filesystem::path& file, std::string_view bytes) {
      ++writes;
      if (fail) throw NumarillError("No space left", "No space left on device");
      writeFileAtomically(file, bytes);
    };
  }
};

// While a batch is open, writes stay in memory: reads through the same object see them, a separate
// object still reads the old file, and nothing is written until commit, which then writes once.
TEST_F(IniFileTest, BatchWritesOnceAtCommit) {
  writeText(path, "[Settings]\nFixFloat=1\n");
  CountingWriter counter;
  IniFile ini(path, counter.writer());
  {
    IniFile::Batch batch(ini);
    ini.writeInteger("Settings", "FixFloat", 3);
    ini.writeBool("Settings", "TapeVisible", false);
    ini.writeString("Conversion", "From", "feet");
    EXPECT_EQ(ini.readInteger("settings", "fixfloat", 0), 3) << "reads see the batch";
    EXPECT_TRUE(ini.sectionExists("Conversion"));
    EXPECT_EQ(IniFile(path).readInteger("Settings", "FixFloat", 0), 1) << "the file waits";
    EXPECT_EQ(counter.writes, 0);
    batch.commit();
  }
  EXPECT_EQ(counter.writes, 1);
  EXPECT_EQ(readText(path), "[Settings]\nFixFloat=3\nTapeVisible=0\n\n[Conversion]\nFrom=feet\n");
  ini.writeInteger("Settings", "FixFloat", 4);
  EXPECT_EQ(counter.writes, 2) << "after the batch every write goes to the file again";
  EXPECT_EQ(IniFile(path).readInteger("Settings", "FixFloat", 0), 4);
}

// A batch opened while another is open joins it: the inner commit writes nothing, and only the
// outer commit writes the file, with both keys.
TEST_F(IniFileTest, ABatchInsideAnotherJoinsIt) {
  CountingWriter counter;
  IniFile ini(path, counter.writer());
  IniFile::Batch outer(ini);
  {
    IniFile::Batch inner(ini);
    ini.writeInteger("S", "A", 1);
    inner.commit();
  }
  EXPECT_EQ(counter.writes, 0) << "the inner batch leaves the write to the outer one";
  EXPECT_EQ(ini.readInteger("S", "A", 0), 1);
  ini.writeInteger("S", "B", 2);
  outer.commit();
  EXPECT_EQ(counter.writes, 1);
  EXPECT_EQ(readText(path), "[S]\nA=1\nB=2\n");
}

// A batch that ends without commit drops its changes, so A reads 1 again; a committed batch with
// no changes does not write at all.
TEST_F(IniFileTest, BatchWithoutCommitOrChangesWritesNothing) {
  writeText(path, "[S]\nA=1\n");
  CountingWriter counter;
  IniFile ini(path, counter.writer());
  {
    IniFile::Batch batch(ini);
    ini.writeInteger("S", "A", 2);
  }
  {
    IniFile::Batch batch(ini);
    EXPECT_EQ(ini.readInteger("S", "A", 0), 1);
    batch.commit();
  }
  EXPECT_EQ(counter.writes, 0);
  EXPECT_EQ(readText(path), "[S]\nA=1\n");
}

// A failed commit throws a message built from the path and the cause in the error's second
// argument. The file keeps its bytes, and the batch's changes are gone from memory.
TEST_F(IniFileTest, FailedBatchRaisesWithThePathAndKeepsTheFile) {
  writeText(path, "[S]\nA=1\n");
  CountingWriter counter;
  counter.fail = true;
  IniFile ini(path, counter.writer());
  IniFile::Batch batch(ini);
  ini.writeInteger("S", "A", 2);
  EXPECT_EQ(errorOf([&] { batch.commit(); }),
            "Unable to write to " + path.string() + ". No space left on device");
  EXPECT_EQ(readText(path), "[S]\nA=1\n");
  EXPECT_EQ(ini.readInteger("S", "A", 0), 1) << "the batch has ended";
}

// When the path is a folder, even a write inside the batch does not show in later reads; commit
// throws without ever calling the writer, and the folder stays in place.
TEST_F(IniFileTest, BatchOnAnUnreadableFileDoesNotReplaceIt) {
  std::filesystem::create_directory(path);
  CountingWriter counter;
  IniFile ini(path, counter.writer());
  IniFile::Batch batch(ini);
  ini.writeInteger("S", "A", 1);
  EXPECT_EQ(ini.readInteger("S", "A", 5), 5);
  EXPECT_THROW(batch.commit(), NumarillError);
  EXPECT_EQ(counter.writes, 0);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Comments, unknown sections and unknown keys are all kept, and the new key goes after the last
// key of its section.
TEST_F(IniFileTest, NeverDeletesWhatOthersWrote) {
  writeText(path, "; kept\n[Other]\nKey=Value\n[Settings]\nUnknown=1\n");
  IniFile(path).writeInteger("Settings", "FixFloat", 1);
  EXPECT_EQ(readText(path), "; kept\n[Other]\nKey=Value\n[Settings]\nUnknown=1\nFixFloat=1\n");
}

// Each row is a place that cannot be written; the error must name that path followed by the cause.
TEST_F(IniFileTest, FailedWriteRaisesWithThePathAndTheCause) {
  struct Row {
    std::filesystem::path bad;
    const char* cause;
  };
  const Row rows[] = {
      {folder / "no such folder" / "numarill.INI", "No such file or directory"},
      {"/proc/numarill-test.INI", "No such file or directory"},  // a read-only file system
      {folder.path(), "The file exists but cannot be read"},     // a folder in the way
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bad.string());
    IniFile ini(row.bad);
    EXPECT_EQ(errorOf([&] { ini.writeInteger("Settings", "FixFloat", 1); }),
              "Unable to write to " + row.bad.string() + ". " + row.cause);
  }
}

// Mode 0640 is set first, so the check can show that the new file takes over the old permissions.
TEST_F(IniFileTest, ReplacesTheFileWhole) {
  writeText(path, "[Settings]\nFixFloat=1\n");
  ::chmod(path.c_str(), 0640);
  // A second name for the old file keeps seeing the old contents: the write
  // made a new file instead of rewriting the old one in place.
  const std::filesystem::path oldName = folder / "old.INI";
  std::filesystem::create_hard_link(path, oldName);
  IniFile(path).writeInteger("Settings", "FixFloat", 2);
  EXPECT_EQ(readText(path), "[Settings]\nFixFloat=2\n");
  EXPECT_EQ(readText(oldName), "[Settings]\nFixFloat=1\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Nothing else is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++entries;
  // Two entries, the settings file and the hard link, mean no temporary file was left behind.
  EXPECT_EQ(entries, 2);
}

// A link at the settings file may have been planted by another account that
// can write into the folder: the write replaces the link and never lands in
// the file it names.
TEST_F(IniFileTest, ReplacesASymbolicLinkWithoutFollowingIt) {
  // The link target holds the same settings; after the write, the target must be unchanged and the
  // path must be a regular file with the new value.
  const std::filesystem::path real = folder / "notes.txt";
  writeText(real, "[S]\nA=1\n");
  std::filesystem::create_symlink(real, path);
  IniFile(path).writeInteger("S", "A", 2);
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(readText(path), "[S]\nA=2\n");
  EXPECT_EQ(readText(real), "[S]\nA=1\n");
}

TEST_F(IniFileTest, UnreadableFileIsNotReplaced) {
  // A folder where the file should be reads as an empty file and cannot be
  // written; so does anything that is not a file we can read.
  std::filesystem::create_directory(path);
  // A folder in place of the file reads as empty, so the default 5 is returned, and a write throws
  // without removing the folder.
  const IniFile ini(path);
  EXPECT_EQ(ini.readInteger("S", "A", 5), 5);
  EXPECT_THROW(IniFile(path).writeInteger("S", "A", 1), NumarillError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
