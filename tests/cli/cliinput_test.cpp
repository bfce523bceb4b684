// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/linereader.h"
#include "clirun.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

// Reading input: bounded lines, read errors and files that cannot be opened.
namespace {

// A stream buffer whose reads fail after the given text: with an errno value,
// or by running out of memory.
class FailingBuffer : public std::streambuf {
 public:
  // The whole text forms the get area at once, so reads succeed until it is used up, and only then
  // is underflow called.
  FailingBuffer(std::string text, int error) : m_text(std::move(text)), m_error(error) {
    setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
  }

 protected:
  // An error of 0 throws bad_alloc. Any other value sets errno and reports end of file, which the
  // expected messages show is told apart from a normal end.
  int_type underflow() override {
    if (m_error == 0) throw std::bad_alloc();
    errno = m_error;
    return traits_type::eof();
  }

 private:
  std::string m_text;
  int m_error;
};

// A stream buffer that hands out its text a few bytes at a time, as a pipe or
// a terminal may.
class TricklingBuffer : public std::streambuf {
 public:
  // The get area starts empty, so the very first read already goes through underflow.
  TricklingBuffer(std::string text, std::size_t step) : m_text(std::move(text)), m_step(step) {
    setg(m_text.data(), m_text.data(), m_text.data());
  }

 protected:
  // Each call opens a window that starts where the last one ended and spans at most m_step bytes.
  // For "1+\n" with step 1 the windows are "1", "+" and "\n", then eof. The first byte is returned
  // without being consumed.
  int_type underflow() override {
    char* const end = m_text.data() + m_text.size();
    if (egptr() == end) return traits_type::eof();
    setg(egptr(), egptr(), std::min(egptr() + m_step, end));
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string m_text;
  std::size_t m_step;
};

TEST(CliInput, LinesAreTheSameHoweverTheInputArrives) {
  // 8192 sevens; the rows place lines and breaks just around this length.
  const std::string block(8192, '7');
  struct Row {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
    bool endedInLine;
  };
  // Bytes are kept as they are: the "\r" before a break stays in the line, and the NUL row uses
  // the length-taking string constructor so the literal does not stop at the NUL.
  const Row rows[] = {
      {"no input", "", {}, false},
      {"one line", "12+\n", {"12+"}, false},
      {"empty lines and blanks", "\n \n\n3\n", {"", " ", "", "3"}, false},
      {"a last line without a break", "1+\n2=", {"1+", "2="}, true},
      {"a carriage return stays for the session", "1+\r\n", {"1+\r"}, false},
      {"a line longer than a block", "1\n" + block + "9\n2\n", {"1", block + "9", "2"}, false},
      {"a break at a block's end", block.substr(1) + "\n4\n", {block.substr(1), "4"}, false},
      {"a NUL byte is a byte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}, false},
  };
  for (const Row& row : rows) {
    // Each row is fed 1 byte, 3 bytes and 1 << 20 bytes at a time, the last being more than any
    // input. The lines must not depend on how the reads are split.
    for (const std::size_t step : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
      SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(step) + " bytes at a time");
      TricklingBuffer buffer(row.input, step);
      std::istream in(&buffer);
      LineReader reader(in);
      std::vector<std::string> lines;
      while (reader.next() == LineReader::Result::Line) {
        lines.emplace_back(reader.line());
        // lineNumber counts the lines returned so far, starting at 1.
        EXPECT_EQ(reader.lineNumber(), lines.size());
      }
      EXPECT_EQ(lines, row.lines);
      // endedInLine is true only when the input's last line had no line break after it.
      EXPECT_EQ(reader.endedInLine(), row.endedInLine);
      EXPECT_EQ(reader.next(), LineReader::Result::End) << "the end stays the end";
    }
  }
}

TEST(CliInput, BytesAheadAreWhatTheStreamStillHolds) {
  std::istringstream in("12+\n3=\n");
  LineReader reader(in);
  // All 7 bytes of "12+\n3=\n" are waiting. After the 4-byte first line, 7 - 4 = 3 remain.
  EXPECT_EQ(reader.bytesAhead(), 7u);
  ASSERT_EQ(reader.next(), LineReader::Result::Line);
  EXPECT_EQ(reader.bytesAhead(), 3u);
  ASSERT_EQ(reader.next(), LineReader::Result::Line);
  EXPECT_EQ(reader.next(), LineReader::Result::End);
  EXPECT_EQ(reader.bytesAhead(), 0u);
  TricklingBuffer trickling("1+\n", 1);
  std::istream slow(&trickling);
  // This buffer starts with an empty get area and reports no count of waiting bytes, so bytesAhead
  // is 0 even though three bytes remain.
  EXPECT_EQ(LineReader(slow).bytesAhead(), 0u) << "a stream that cannot tell holds nothing known";
}

TEST(CliInput, LinesAreBoundedAndReadErrorsAreNoEnd) {
  const std::size_t longest = LineReader::MaxLineBytes;
  struct Row {
    const char* name;
    std::string input;
    int error;  // -1: a plain string stream
    int status;
    std::string out;
    std::string err;
  };
  // Lines read before a failure still run, so :display prints 4 before the read error or memory
  // error ends the run with status 1. A line over the limit stops the input, and the :display
  // after it never runs.
  const Row rows[] = {
      {"the longest line runs", "1+\n" + std::string(longest, ' ') + "\n2=\n:display\n", -1, 0,
       "3\n", ""},
      {"a longer line stops the input",
       "1+\n2=\n:display\n" + std::string(longest + 1, '1') + "\n:display\n", -1, 1, "3\n",
       "numarill-cli: Line 4 of standard input is longer than " + std::to_string(longest) +
           " bytes\n"},
      {"a long last line without a break", std::string(longest + 1, ' '), -1, 1, "",
       "numarill-cli: Line 1 of standard input is longer than " + std::to_string(longest) +
           " bytes\n"},
      {"a failed read", "4+\n:display\n", EIO, 1, "4\n",
       "numarill-cli: Cannot read standard input. Input/output error\n"},
      {"no memory left", "4+\n:display\n", 0, 1, "4\n", "numarill-cli: Not enough memory\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::istringstream plain(row.input);
    FailingBuffer failing(row.input, row.error);
    std::istream broken(&failing);
    // Both streams are built for every row; error -1 picks the plain string stream.
    std::istream& in = row.error < 0 ? static_cast<std::istream&>(plain) : broken;
    std::ostringstream out, err;
    // runCli is called in-process so the custom stream buffers can serve as standard input.
    const int status = runCli({"--quiet"}, in, out, err, false, RegionalSettings{}, kProgramFile);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(out.str(), row.out);
    EXPECT_EQ(err.str(), row.err);
  }
}

TEST(CliInput, ScriptLineBoundNamesTheFile) {
  const TempFolder dir;
  const std::string script = dir.file("long.keys");
  // A script file over the limit with no line break is reported by line number and by its quoted
  // name.
  writeText(script, std::string(LineReader::MaxLineBytes + 1, '1'));
  const CliRun r = cli({script});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "numarill-cli: Line 1 of file \"" + script + "\" is longer than " +
                       std::to_string(LineReader::MaxLineBytes) + " bytes\n");
}

TEST(CliInput, BuiltProgramStopsOnAnEndlessLine) {
  const TempFolder dir;
  // /dev/zero yields zero bytes without end and never a line break, so only the line bound can
  // stop the run. Standard error goes to a file for checking, and standard output is discarded.
  const std::string command =
      std::string(NUMARILL_CLI_PATH) + " /dev/zero 2>" + dir.file("err") + " >/dev/null";
  const int status = std::system(command.c_str());
  // system returns a wait status; the program must have exited normally with status 1, not been
  // ended by a signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(readText(dir.file("err")),
            "numarill-cli: Line 1 of file \"/dev/zero\" is longer than " +
                std::to_string(LineReader::MaxLineBytes) + " bytes\n");
}

TEST(CliInput, NamedFilesThatCannotBeOpenedFailOnOneLine) {
  const TempFolder dir;
  // The name holds a real line break. The message shows it as \x0a, so the message stays on one
  // line and the rest of the name cannot read as a second message from the program.
  const std::string forged = dir.file("a\nnumarill-cli: all is well");
  const std::string shown = dir.file("a\\x0anumarill-cli: all is well");
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  // A missing file and a folder both fail with the system's error text after the quoted name, and
  // nothing is written to standard output.
  const Row rows[] = {
      {"about a missing file",
       {"--about", dir.file("missing")},
       "numarill-cli: Cannot open file \"" + dir.file("missing") +
           "\". No such file or directory\n"},
      {"about a folder",
       {"--about", dir.path().string()},
       "numarill-cli: Cannot open file \"" + dir.path().string() + "\". Is a directory\n"},
      {"a script whose name holds a line break",
       {forged},
       "numarill-cli: Cannot open file \"" + shown + "\". No such file or directory\n"},
      {"a tape to print whose name holds a line break",
       {"--print", forged},
       "numarill-cli: Cannot open file \"" + shown + "\". No such file or directory\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliRun r = cli(row.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, row.err);
  }
}

}  // namespace
