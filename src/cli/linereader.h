// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

// Reads the lines of the terminal front end's input with a bound: a line
// longer than the bound is refused after the bound's bytes, never read whole
// (a file without line breaks, such as /dev/zero, would otherwise fill the
// memory), and a failed read is told apart from the end of the input.
//
// The reader takes what the stream has buffered in blocks and finds the line
// breaks in its own copy, so that a line costs a search and no call per byte.
// It reads ahead of the line it returns: nothing else may read the stream.
class LineReader {
 public:
  // The longest line run: far beyond any line of keys or commands.
  static constexpr std::size_t MaxLineBytes = std::size_t(1) << 20;

  enum class Result {
    Line,     // `line()` holds the next line, without its line break
    End,      // the input ended
    TooLong,  // the next line is longer than MaxLineBytes; nothing more is read
    Failed,   // reading failed: `error()` holds the errno value, 0 when unknown
  };

  explicit LineReader(std::istream& in) : m_in(in) {}

  // Reads the next line. Raises std::bad_alloc when memory runs out.
  Result next();
  // The line last read; valid until the next call of next().
  std::string_view line() const { return m_line; }
  // The number of the line last read (1 for the first).
  std::size_t lineNumber() const { return m_lineNumber; }
  // The last line read had no line break: the input ended within it.
  bool endedInLine() const { return m_endedInLine; }
  int error() const { return m_error; }
  // The bytes still to read, as far as the stream can tell without reading: the
  // rest of a file, what a pipe holds now; 0 when it cannot tell.
  std::size_t bytesAhead() const;

 private:
  enum class Refill { Read, End, Failed };
  // Takes the next block the stream has into the block buffer; at the end of
  // the input or after a failed read it sets the stream's state.
  Refill refill();

  std::istream& m_in;
  std::array<char, 8192> m_block;
  std::size_t m_begin = 0;  // the part of m_block not yet returned
  std::size_t m_end = 0;
  // A line that spans blocks is put together here.
  std::string m_pieces;
  std::string_view m_line;
  std::size_t m_lineNumber = 0;
  bool m_endedInLine = false;
  int m_error = 0;
};
