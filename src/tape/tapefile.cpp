#include "tapefile.h"

#include <algorithm>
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

std::string encodeTapeFile(std::span<const TCalcEvent> events) {
  if (events.size() > TapeFile::MaxEvents) throw NumarillError(TapeFile::TooLongToSave);
  std::string bytes;
  bytes.reserve(TapeFile::HeaderSize + events.size());
  for (std::uint8_t b : TapeFile::Signature) bytes.push_back(static_cast<char>(b));
  bytes.push_back(static_cast<char>(TapeFile::TapeFileVersion));
  // One byte per event: the codes the engine knows are 0..53.
  for (TCalcEvent event : events)
    bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(event)));
  return bytes;
}

std::vector<TCalcEvent> decodeTapeFile(std::span<const std::uint8_t> bytes) {
  const auto& sig = TapeFile::Signature;
  if (bytes.size() < TapeFile::HeaderSize || !std::equal(sig.begin(), sig.end(), bytes.begin()))
    throw NumarillError(TapeFile::NotATapeFile);
  if (bytes[sig.size()] != TapeFile::TapeFileVersion) throw NumarillError(TapeFile::WrongVersion);
  return std::vector<TCalcEvent>(bytes.begin() + TapeFile::HeaderSize, bytes.end());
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

void readTapeFileEvents(const std::filesystem::path& path,
                        const std::function<void(std::span<const std::uint8_t>)>& take) {
  // The header may arrive split over blocks; it is checked once it is whole.
  std::vector<std::uint8_t> header;
  const WholeFile file = readFileInPieces(path, TapeFile::MaxFileSize, [&](std::string_view piece) {
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(piece.data()),
                                        piece.size());
    if (header.size() < TapeFile::HeaderSize) {
      const std::size_t missing = std::min(TapeFile::HeaderSize - header.size(), bytes.size());
      header.insert(header.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(missing));
      bytes = bytes.subspan(missing);
      if (header.size() < TapeFile::HeaderSize) return;
      decodeTapeFile(header);
    }
    if (!bytes.empty()) take(bytes);
  });
  raiseFailure(file, path);
  if (header.size() < TapeFile::HeaderSize) decodeTapeFile(header);
}
