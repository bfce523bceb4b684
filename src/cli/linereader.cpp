#include "cli/linereader.h"

#include <cerrno>
#include <cstdio>

LineReader::Result LineReader::next() {
  m_line.clear();
  std::streambuf* buffer = m_in.rdbuf();
  if (buffer == nullptr || m_in.bad()) return Result::Failed;
  if (m_in.eof()) return Result::End;
  ++m_lineNumber;
  for (;;) {
    // A stream's buffer reports a failed read as the end of the input; the
    // system's error number tells the two apart.
    errno = 0;
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      const int error = errno;
      m_in.setstate(std::ios::eofbit);
      if (error != 0) {
        m_error = error;
        m_in.setstate(std::ios::badbit);
        return Result::Failed;
      }
      if (m_line.empty()) return Result::End;
      m_endedInLine = true;
      return Result::Line;
    }
    if (c == '\n') return Result::Line;
    if (m_line.size() == MaxLineBytes) return Result::TooLong;
    m_line.push_back(char(c));
  }
}
