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

// A tape file holds the event log behind a five-byte header: the signature
// "tape" and the format version. Every event is one byte; there is no count,
// checksum or end marker, so the file is exactly the header plus one byte per
// event.
namespace TapeFile {
inline constexpr std::array<std::uint8_t, 4> Signature = {0x74, 0x61, 0x70, 0x65};  // "tape"
inline constexpr std::uint8_t TapeFileVersion = 42;
inline constexpr std::size_t HeaderSize = Signature.size() + 1;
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

// The bytes of a tape file holding the events: the header, then each event's
// code as one byte. Raises NumarillError with TapeFile::TooLongToSave when there
// are more than TapeFile::MaxEvents events.
std::string encodeTapeFile(std::span<const TCalcEvent> events);

// The events stored in a tape file's bytes. Raises NumarillError with
// TapeFile::NotATapeFile when the signature is missing (also for a file that
// holds only the four signature bytes, since it lacks the version byte) and with
// TapeFile::WrongVersion when the version byte differs.
std::vector<TCalcEvent> decodeTapeFile(std::span<const std::uint8_t> bytes);

// Reads a whole file of at most `maxSize` bytes, never more: a file that cannot
// be opened or read, that is not a regular file, or that is larger raises
// NumarillError naming the file and the reason.
std::vector<std::uint8_t> readFileBounded(const std::filesystem::path& path,
                                          std::size_t maxSize = TapeFile::MaxFileSize);

// Reads a tape file a block at a time, so that memory does not grow with the
// file: checks the header, then hands the events to `take` as bytes, one byte
// per event. Raises NumarillError as readFileBounded and decodeTapeFile do; a
// file that fails part-way may have handed over some events before.
void readTapeFileEvents(const std::filesystem::path& path,
                        const std::function<void(std::span<const std::uint8_t>)>& take);
