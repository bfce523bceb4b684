// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapefile.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <system_error>

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "base/wholefile.h"

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path,
                       const std::string& reason) {
  throw NumarillError(std::string(what) + " \"" + shownPath(path) + "\". " + reason);
}

std::string reasonOf(int error) { return std::generic_category().message(error); }

}  // namespace

namespace {

void putU32(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

[[noreturn]] void damaged() { throw NumarillError(TapeFile::NotATapeFile); }

// The notes block of a version 43 file: "note", the note count, then for each
// note its line index, its length and its text. Every count and length is
// checked against the bytes that are left before anything is taken, so no
// value in the file can make the reader read past its bytes or reserve memory
// the file does not account for.
TapeNotes decodeNotes(std::span<const std::uint8_t> block) {
  const auto& tag = TapeFile::NotesTag;
  if (block.size() < tag.size() + 4 || !std::equal(tag.begin(), tag.end(), block.begin()))
    damaged();
  const std::uint32_t count = u32At(block, tag.size());
  std::size_t at = tag.size() + 4;
  if (count == 0 || count > (block.size() - at) / TapeFile::SmallestNote) damaged();
  TapeNotes notes;
  std::int64_t previous = -1;
  for (std::uint32_t k = 0; k < count; ++k) {
    if (block.size() - at < 6) damaged();
    const std::uint32_t line = u32At(block, at);
    const std::size_t length = std::size_t(block[at + 4]) | std::size_t(block[at + 5]) << 8;
    at += 6;
    // One note per line, in line order: a file has only one way to hold a tape.
    if (line > std::uint32_t(std::numeric_limits<int>::max()) || std::int64_t(line) <= previous)
      damaged();
    if (length == 0 || length > TapeNote::MaxBytes || block.size() - at < length) damaged();
    std::string text(reinterpret_cast<const char*>(block.data() + at), length);
    if (!isKeptNote(text)) damaged();
    notes.emplace_hint(notes.end(), int(line), std::move(text));
    previous = line;
    at += length;
  }
  if (at != block.size()) damaged();
  return notes;
}

// Takes a tape file's bytes piece by piece, in order, as they are read: checks
// the header as soon as it is whole, hands the events on and keeps the notes
// block, which comes last, to decode at the end.
class TapeFileReader {
 public:
  explicit TapeFileReader(const std::function<void(std::span<const std::uint8_t>)>& take)
      : m_take(take) {}

  void feed(std::span<const std::uint8_t> bytes) {
    if (m_header.size() < TapeFile::HeaderSize) {
      fillHeader(bytes, TapeFile::HeaderSize);
      if (m_header.size() < TapeFile::HeaderSize) return;
      checkHeader(m_header);
      m_counted = m_header[TapeFile::Signature.size()] == TapeFile::NotesVersion;
    }
    if (!m_counted) {
      if (!bytes.empty()) m_take(bytes);
      return;
    }
    if (m_header.size() < TapeFile::CountedHeaderSize) {
      fillHeader(bytes, TapeFile::CountedHeaderSize);
      if (m_header.size() < TapeFile::CountedHeaderSize) return;
      m_eventsLeft = u32At(m_header, TapeFile::HeaderSize);
      if (m_eventsLeft > TapeFile::MaxEvents) damaged();
    }
    const std::size_t events = std::min<std::size_t>(m_eventsLeft, bytes.size());
    if (events > 0) m_take(bytes.first(events));
    m_eventsLeft -= events;
    bytes = bytes.subspan(events);
    m_notesBlock.insert(m_notesBlock.end(), bytes.begin(), bytes.end());
  }

  // The notes, once every byte was fed; raises NumarillError for a file that
  // ends too early or holds a damaged notes block.
  TapeNotes finish() {
    if (m_header.size() < TapeFile::HeaderSize) checkHeader(m_header);
    if (!m_counted) return {};
    if (m_header.size() < TapeFile::CountedHeaderSize || m_eventsLeft > 0) damaged();
    return decodeNotes(m_notesBlock);
  }

 private:
  static void checkHeader(std::span<const std::uint8_t> header) {
    const auto& sig = TapeFile::Signature;
    if (header.size() < TapeFile::HeaderSize || !std::equal(sig.begin(), sig.end(), header.begin()))
      damaged();
    const std::uint8_t version = header[sig.size()];
    if (version != TapeFile::TapeFileVersion && version != TapeFile::NotesVersion)
      throw NumarillError(TapeFile::WrongVersion);
  }
  void fillHeader(std::span<const std::uint8_t>& bytes, std::size_t size) {
    const std::size_t missing = std::min(size - m_header.size(), bytes.size());
    m_header.insert(m_header.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(missing));
    bytes = bytes.subspan(missing);
  }

  const std::function<void(std::span<const std::uint8_t>)>& m_take;
  std::vector<std::uint8_t> m_header;
  bool m_counted = false;
  std::size_t m_eventsLeft = 0;
  std::vector<std::uint8_t> m_notesBlock;
};

}  // namespace

std::string encodeTapeFile(std::span<const TCalcEvent> events, const TapeNotes& notes) {
  std::size_t size = TapeFile::HeaderSize + events.size();
  if (!notes.empty()) {
    size += 4 + TapeFile::NotesTag.size() + 4;
    for (const auto& [line, text] : notes) size += 6 + text.size();
  }
  if (events.size() > TapeFile::MaxEvents || size > TapeFile::MaxFileSize)
    throw NumarillError(TapeFile::TooLongToSave);
  std::string bytes;
  bytes.reserve(size);
  for (std::uint8_t b : TapeFile::Signature) bytes.push_back(static_cast<char>(b));
  // A tape without notes keeps the format every reader knows.
  bytes.push_back(
      static_cast<char>(notes.empty() ? TapeFile::TapeFileVersion : TapeFile::NotesVersion));
  if (!notes.empty()) putU32(bytes, std::uint32_t(events.size()));
  // One byte per event: the codes the engine knows are 0..53.
  for (TCalcEvent event : events)
    bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(event)));
  if (notes.empty()) return bytes;
  for (std::uint8_t b : TapeFile::NotesTag) bytes.push_back(static_cast<char>(b));
  putU32(bytes, std::uint32_t(notes.size()));
  for (const auto& [line, text] : notes) {
    assert(line >= 0 && isKeptNote(text) && "the tape keeps only checked notes");
    putU32(bytes, std::uint32_t(line));
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes.push_back(static_cast<char>(text.size() >> 8));
    bytes += text;
  }
  return bytes;
}

TapeFileContents decodeTapeFileContents(std::span<const std::uint8_t> bytes) {
  TapeFileContents contents;
  const std::function<void(std::span<const std::uint8_t>)> take =
      [&contents](std::span<const std::uint8_t> events) {
        contents.events.insert(contents.events.end(), events.begin(), events.end());
      };
  TapeFileReader reader(take);
  reader.feed(bytes);
  contents.notes = reader.finish();
  return contents;
}

std::vector<TCalcEvent> decodeTapeFile(std::span<const std::uint8_t> bytes) {
  return decodeTapeFileContents(bytes).events;
}

namespace {

// Raises the message of a failed read; nothing for a file that was read.
void raiseFailure(const WholeFile& file, const std::filesystem::path& path) {
  using Result = WholeFile::Result;
  switch (file.result) {
    case Result::Ok:
      break;
    case Result::Missing:
    case Result::Folder:
    case Result::CannotOpen:
      fail("Cannot open file", path, reasonOf(file.error));
    case Result::NotRegularFile:
      fail("Cannot open file", path, "Not a regular file");
    case Result::CannotRead:
      fail("Cannot read file", path, reasonOf(file.error));
    case Result::TooLarge:
      fail("Cannot open file", path, "The file is too large");
  }
}

}  // namespace

std::vector<std::uint8_t> readFileBounded(const std::filesystem::path& path, std::size_t maxSize) {
  const WholeFile file = readWholeFile(path, maxSize);
  raiseFailure(file, path);
  return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

TapeNotes readTapeFileEvents(const std::filesystem::path& path,
                             const std::function<void(std::span<const std::uint8_t>)>& take) {
  TapeFileReader reader(take);
  const WholeFile file = readFileInPieces(path, TapeFile::MaxFileSize, [&](std::string_view piece) {
    reader.feed(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(piece.data()),
                                              piece.size()));
  });
  raiseFailure(file, path);
  return reader.finish();
}
