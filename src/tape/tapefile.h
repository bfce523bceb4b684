// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/calcevent.h"
#include "tape/tapenote.h"

// A tape file holds the event log behind a five-byte header: the signature
// "tape" and the format version. A tape without notes is version 42: every
// event is one byte, and there is no count, checksum or end marker, so the file
// is exactly the header plus one byte per event. A tape with notes is version
// 43: the header, the number of events, the events, then a notes block (each
// note's line index and UTF-8 text). Every count and length is checked against
// the bytes that follow it; docs/tape-file-format.md describes both versions.
namespace TapeFile {
inline constexpr std::array<std::uint8_t, 4> Signature = {0x74, 0x61, 0x70, 0x65};  // "tape"
inline constexpr std::uint8_t TapeFileVersion = 42;
inline constexpr std::uint8_t NotesVersion = 43;
inline constexpr std::size_t HeaderSize = Signature.size() + 1;
// Version 43: a little-endian 32-bit event count follows the header.
inline constexpr std::size_t CountedHeaderSize = HeaderSize + 4;
// The notes block starts with these four bytes, then a 32-bit note count.
inline constexpr std::array<std::uint8_t, 4> NotesTag = {0x6E, 0x6F, 0x74, 0x65};  // "note"
// Each note: a 32-bit line index, a 16-bit length and at least one byte of text.
inline constexpr std::size_t SmallestNote = 4 + 2 + 1;
// The largest tape file, for reading and writing alike: sixteen million events
// is far beyond any tape typed by hand, and a larger file is read no further,
// so that a huge or endless file cannot exhaust memory. A longer tape is not
// saved as a tape file, since it could not be opened again.
inline constexpr std::size_t MaxFileSize = 16 * 1024 * 1024;
inline constexpr std::size_t MaxEvents = MaxFileSize - HeaderSize;

inline constexpr const char* NotATapeFile = "Not a valid Numarill tape file";
inline constexpr const char* WrongVersion = "Wrong version Numarill tape file";
inline constexpr const char* TooLongToSave =
    "The tape is too long to save as a tape file. Export it as text instead";
}  // namespace TapeFile

// The bytes of a tape file holding the events and the notes: without notes the
// header, then each event's code as one byte (version 42, byte for byte as it
// always was); with notes, version 43. Raises NumarillError with
// TapeFile::TooLongToSave when the file would be larger than
// TapeFile::MaxFileSize. Every note must be one the tape keeps (isKeptNote).
std::string encodeTapeFile(std::span<const TCalcEvent> events, const TapeNotes& notes = {});

// What a tape file holds.
struct TapeFileContents {
  std::vector<TCalcEvent> events;
  TapeNotes notes;  // empty for version 42
};

// The events and notes stored in a tape file's bytes. Raises NumarillError with
// TapeFile::NotATapeFile when the signature is missing (also for a file that
// holds only the four signature bytes, since it lacks the version byte) or when
// a version 43 file is damaged (a count or length beyond its bytes, a note that
// is not a kept note, line indexes out of order, bytes after the last note), and
// with TapeFile::WrongVersion for any other version byte. Whether each note's
// line exists is for the reader that rebuilds the tape to check.
TapeFileContents decodeTapeFileContents(std::span<const std::uint8_t> bytes);
// The events alone, checked as above.
std::vector<TCalcEvent> decodeTapeFile(std::span<const std::uint8_t> bytes);

// Reads a whole file of at most `maxSize` bytes, never more: a file that cannot
// be opened or read, that is not a regular file, or that is larger raises
// NumarillError naming the file and the reason.
std::vector<std::uint8_t> readFileBounded(const std::filesystem::path& path,
                                          std::size_t maxSize = TapeFile::MaxFileSize);

// Reads a tape file a block at a time, so that memory does not grow with the
// events: checks the header, hands the events to `take` as bytes, one byte per
// event, and returns the notes. Raises NumarillError as readFileBounded and
// decodeTapeFile do; a file that fails part-way may have handed over some
// events before.
TapeNotes readTapeFileEvents(const std::filesystem::path& path,
                             const std::function<void(std::span<const std::uint8_t>)>& take);
