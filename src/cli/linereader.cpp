// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/linereader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

LineReader::Refill LineReader::refill() {
  std::streambuf* buffer = m_in.rdbuf();
  if (buffer == nullptr || m_in.bad()) return Refill::Failed;
  if (m_in.eof()) return Refill::End;
  // A stream's buffer reports a failed read as the end of the input; the
  // system's error number tells the two apart.
  errno = 0;
  if (buffer->sgetc() == std::char_traits<char>::eof()) {
    const int error = errno;
    m_in.setstate(std::ios::eofbit);
    if (error == 0) return Refill::End;
    m_error = error;
    m_in.setstate(std::ios::badbit);
    return Refill::Failed;
  }
  // What the stream holds now is copied without another read, which on a
  // terminal would wait for more lines.
  const std::streamsize held = std::max<std::streamsize>(buffer->in_avail(), 1);
  const std::streamsize taken =
      buffer->sgetn(m_block.data(), std::min(held, std::streamsize(m_block.size())));
  m_begin = 0;
  m_end = std::size_t(std::max<std::streamsize>(taken, 0));
  return Refill::Read;
}

std::size_t LineReader::bytesAhead() const {
  std::streambuf* buffer = m_in.rdbuf();
  const std::streamsize held = buffer != nullptr && m_in.good() ? buffer->in_avail() : 0;
  return m_end - m_begin + std::size_t(std::max<std::streamsize>(held, 0));
}

LineReader::Result LineReader::next() {
  m_pieces.clear();
  m_line = {};
  bool started = false;  // a piece of the line was read
  for (;;) {
    if (m_begin == m_end) {
      const Refill refilled = refill();
      if (refilled == Refill::Failed) {
        if (!started) ++m_lineNumber;
        return Result::Failed;
      }
      if (refilled == Refill::End) {
        if (!started) return Result::End;
        m_endedInLine = true;
        m_line = m_pieces;
        return Result::Line;
      }
      continue;
    }
    if (!started) ++m_lineNumber;
    started = true;
    const char* const begin = m_block.data() + m_begin;
    const std::size_t available = m_end - m_begin;
    const auto* const lineBreak = static_cast<const char*>(std::memchr(begin, '\n', available));
    const std::size_t length = lineBreak ? std::size_t(lineBreak - begin) : available;
    if (m_pieces.size() + length > MaxLineBytes) return Result::TooLong;
    m_begin += lineBreak ? length + 1 : length;
    if (lineBreak && m_pieces.empty()) {
      // The usual line lies whole in the block: no copy.
      m_line = std::string_view(begin, length);
      return Result::Line;
    }
    m_pieces.append(begin, length);
    if (lineBreak) {
      m_line = m_pieces;
      return Result::Line;
    }
  }
}
