// SPDX-License-Identifier: GPL-3.0-or-later
// The tape file loader: any bytes are written to a file and opened as a tape.
// A rejected file must leave the controller exactly as it was; an accepted one
// must give a tape that its own event log reproduces, with notes only on lines
// it has, and that saves back to the bytes of that log and those notes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/logreplay.h"
#include "base/numarillerror.h"
#include "engine/machine.h"
#include "fuzztarget.h"
#include "tape/tapefile.h"
#include "tape/tapenote.h"

namespace {

// The file each input is written to, in a folder of its own that mkdtemp makes
// under the temporary folder; both are removed when the process ends.
class ScratchFile {
 public:
  ScratchFile() {
    std::string folder = (std::filesystem::temp_directory_path() / "numarill-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
      throw std::runtime_error("Cannot make a temporary folder for the tape file");
    m_folder = folder;
    m_path = (m_folder / "input.tape").string();
  }
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  const std::string& path() const { return m_path; }

 private:
  std::filesystem::path m_folder;
  std::string m_path;
};

const std::string& scratchFile() {
  static const ScratchFile file;
  return file.path();
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

int fuzzTapeFile(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  NullView view;
  MemoryClipboard clipboard;
  Controller c(view, clipboard);
  for (TCalcEvent event : {1, 2, 13, 3, 40, 5}) c.ProcessEvent(event, Input::Interactive);
  const std::vector<TCalcEvent> logBefore = c.EventLog();
  const TCalcState stateBefore = c.CalcState();
  const int linesBefore = c.tape().count();

  try {
    c.LoadTape(scratchFile());
  } catch (const NumarillError&) {
    check(c.EventLog() == logBefore && c.CalcState() == stateBefore &&
          c.tape().count() == linesBefore);
    return 0;
  }
  check(size >= TapeFile::HeaderSize && c.EventLog().size() <= size - TapeFile::HeaderSize);
  check(c.CutTail().empty());
  check(c.tape().count() == 0 ||
        (c.tape().current() == c.tape().count() - 1 && c.tape().selectedCount() == 1));

  check(tapeMatchesLog(c));

  // Every note is a kept note on a line the events made.
  for (const auto& [line, text] : c.tape().notes())
    check(line >= 0 && line < c.tape().count() && isKeptNote(text));

  // Saving gives back the header, the log and the notes; without notes, the
  // version 42 file of the log.
  const std::string saved = encodeTapeFile(c.EventLog(), c.tape().notes());
  const std::vector<std::uint8_t> bytes(saved.begin(), saved.end());
  const TapeFileContents contents = decodeTapeFileContents(bytes);
  check(contents.events == c.EventLog() && contents.notes == c.tape().notes());
  check(!c.tape().notes().empty() || saved == encodeTapeFile(c.EventLog()));
  // A version 43 file has one form: the notes and the events it was opened
  // with are written back as they were read.
  if (size > TapeFile::HeaderSize && data[4] == TapeFile::NotesVersion &&
      c.EventLog().size() == std::size_t(data[5] | data[6] << 8 | data[7] << 16) &&
      size < (1u << 24))
    check(saved == std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

NUMARILL_FUZZ_ENTRY(fuzzTapeFile)
