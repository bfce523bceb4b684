// SPDX-License-Identifier: GPL-3.0-or-later
// Tape files and the text export. A tape file holds the event log itself: opening
// one starts a new tape and feeds the stored events through the normal input
// path, so the tape is rebuilt exactly as the Machine makes it.
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "app/controller.h"
#include "app/tapefiletext.h"
#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "engine/machine.h"
#include "engine/numberformat.h"
#include "tape/tapefile.h"
#include "tape/tapelinetext.h"

namespace {

std::string folderOf(const std::string& fileName) {
  return std::filesystem::path(fileName).parent_path().string();
}

}  // namespace

void Controller::LoadTape(const std::string& fileName, TapeOrigin origin) {
  // Opening is a command of the normal state; a change in progress stays as it is.
  if (isEditing()) return;
  // The file is read, checked and fed into a scratch controller first, and the
  // result takes the place of the open tape only once it is whole: a file that
  // cannot be read, that is not a tape file, or that needs more memory than
  // there is changes nothing. Every event goes through the normal input path
  // there, so the tape is the one typing the events would give.
  NullView quietView;
  MemoryClipboard scratchClipboard;
  std::unique_ptr<Controller> scratch;
  std::string saveFileName;
  std::string saveFolder;
  std::string tapeName;
  try {
    TapeFileContents contents = decodeTapeFileContents(readFileBounded(fileName));
    scratch = std::make_unique<Controller>(quietView, scratchClipboard);
    // The same number conventions and display format (the error message is
    // the new tape's: a new tape clears it).
    scratch->m_live.engine = m_live.engine;
    scratch->acFilNewExecute();
    scratch->feed(contents.events, Input::Fed);
    // A note of a line the events do not make belongs to no tape this file holds.
    if (!contents.notes.empty() && contents.notes.rbegin()->first >= scratch->m_tape.count())
      throw NumarillError(TapeFile::NotATapeFile);
    for (auto& [line, text] : contents.notes) scratch->m_tape.setNote(line, std::move(text));
    scratch->selectLast();
    saveFileName = fileName;
    saveFolder = folderOf(fileName);
    tapeName = fileName;
  } catch (const std::bad_alloc&) {
    // What was built is freed first, so that the message can be.
    scratch.reset();
    throw NumarillError("Not enough memory to open \"" + shownPath(fileName) + "\"");
  }

  // From here nothing allocates: the new tape is swapped in whole. The tape that
  // was open before cannot be brought back by Undo.
  if (origin == TapeOrigin::UserFile && !m_live.eventLog.empty() &&
      m_savedRevision != m_logRevision)
    ++m_unsavedTapesReplaced;
  // The whole calculation at once: nothing of the old tape's can stay behind.
  std::swap(m_live, scratch->m_live);
  ++m_logRevision;
  if (origin == TapeOrigin::UserFile) {
    m_savedRevision = m_logRevision;  // the tape is the file's
    m_tapeFileName.swap(tapeName);
    m_dialogs.saveFileName.swap(saveFileName);
    m_dialogs.saveFolder.swap(saveFolder);
    m_dialogs.saveFormat = SaveFormat::TapeFile;
  }

  // Show the new tape as feeding its last event would have left it.
  m_tape.takeLinesFrom(scratch->m_tape);
  m_view.displayChanged(*this);
  if (m_live.calcState.State == csError) {
    setDisplayColor(Colors::Red);
  } else if (m_live.lastResult.refused) {
    setDisplayColor(Colors::Red);
    m_view.startFlashTimer();
  } else {
    setDisplayColor(m_live.displayColor);
  }
  UpdateMemoryIndicator();
  m_view.releaseKeyFocus();
  ShowActiveOperator(m_live.calcState.PendingOp);
  UpdateLed();
}

void Controller::rememberSave(const std::string& fileName, SaveFormat format) {
  // The save dialog starts with this file next time, whether or not the write
  // works.
  m_dialogs.saveFileName = fileName;
  m_dialogs.saveFolder = folderOf(fileName);
  m_dialogs.saveFormat = format;
}

void Controller::WriteTapeFile(const std::string& fileName) {
  rememberSave(fileName, SaveFormat::TapeFile);
  writeFileAtomically(fileName, encodeTapeFile(m_live.eventLog, m_tape.notes()));
  m_savedRevision = m_logRevision;
  m_tapeFileName = fileName;
  m_dialogs.openFolder = folderOf(fileName);
  m_dialogs.openFileName = fileName;
}

void Controller::WriteTapeText(const std::string& fileName) {
  rememberSave(fileName, SaveFormat::Text);
  std::string text;
  for (const std::string& line : TapeText()) {
    text += line;
    text += "\r\n";
  }
  writeFileAtomically(fileName, text);
}

FileDialogStart Controller::fileDialogStart(TapeDialog dialog) const {
  switch (dialog) {
    case TapeDialog::Open:
      return fileDialogStartOf(dialog, m_dialogs.openFolder, m_dialogs.openFileName);
    case TapeDialog::Save:
      return fileDialogStartOf(dialog, m_dialogs.saveFolder, m_dialogs.saveFileName,
                               int(m_dialogs.saveFormat));
    case TapeDialog::ExportPdf: {
      // The tape's own name; a tape without one proposes the name of what was
      // saved last.
      const std::filesystem::path tape(m_tapeFileName.empty() ? m_dialogs.saveFileName
                                                              : m_tapeFileName);
      return fileDialogStartOf(
          dialog, m_dialogs.pdfFolder.empty() ? m_dialogs.saveFolder : m_dialogs.pdfFolder,
          tape.empty() ? std::string() : tape.stem().string() + ".pdf");
    }
    case TapeDialog::ExportCsv: {
      const std::filesystem::path tape(m_tapeFileName.empty() ? m_dialogs.saveFileName
                                                              : m_tapeFileName);
      return fileDialogStartOf(
          dialog, m_dialogs.csvFolder.empty() ? m_dialogs.saveFolder : m_dialogs.csvFolder,
          tape.empty() ? std::string() : tape.stem().string() + ".csv");
    }
  }
  return {};
}

void Controller::saveTape(const std::string& chosen, int filterIndex) {
  const std::string fileName = dialogTarget(TapeDialog::Save, chosen, filterIndex);
  switch (saveFormatOfFilter(filterIndex)) {
    case SaveFormat::Text:
      WriteTapeText(fileName);
      break;
    case SaveFormat::Csv:
      rememberSave(fileName, SaveFormat::Csv);
      WriteTapeCsv(fileName);
      break;
    case SaveFormat::TapeFile:
      WriteTapeFile(fileName);
      break;
  }
}

std::string Controller::tapeCaption() const {
  if (m_tapeFileName.empty()) return "Numarill";
  const std::string name = std::filesystem::path(m_tapeFileName).filename().string();
  return (tapeModified() ? "*" : "") + name + " - Numarill";
}

std::string Controller::windowCaption() const {
  const std::string_view mode = modeCaption();
  return mode.empty() ? tapeCaption() : tapeCaption() + " - " + std::string(mode);
}

void Controller::pdfExported(const std::string& fileName) {
  m_dialogs.pdfFolder = folderOf(fileName);
}

std::vector<std::string> Controller::TapeText() const {
  std::vector<std::string> lines;
  lines.reserve(std::size_t(m_tape.count()));
  for (int i = 0; i < m_tape.count(); ++i)
    lines.push_back(tapeLineText(m_tape.line(i), m_live.engine, m_tape.note(i)));
  return lines;
}

namespace {

// A tape that keeps only its last line, the one the Machine may still change,
// and hands every earlier line on as its text once the next line follows it.
// Without a receiver it only counts the lines.
class StreamedTape : public UnseenTapeSink {
 public:
  StreamedTape(const std::function<void(const std::string&)>* line, const EngineContext& engine,
               const TapeNotes& notes)
      : m_line(line), m_engine(engine), m_notes(notes) {}
  void appendLine(const TCalcState& line) override { append(TapeLine::Of(line)); }
  void appendLineOf(const TCalcState& state, Extended lineValue, std::int32_t eventIndex) override {
    append(TapeLine::Of(state, lineValue, eventIndex));
  }
  int count() const override { return m_count; }
  std::int32_t lastLineOp() const override { return m_last.LineOp; }
  void setLastLineOp(std::int32_t lineOp) override { m_last.LineOp = lineOp; }
  // Hands on the last line.
  void finish() {
    if (!m_holdsLast) return;
    m_holdsLast = false;
    if (m_line == nullptr) return;
    const auto note = m_notes.find(m_count - 1);
    (*m_line)(
        tapeLineText(m_last, m_engine,
                     note == m_notes.end() ? std::string_view() : std::string_view(note->second)));
  }

 private:
  void append(const TapeLine& line) {
    finish();
    m_last = line;
    m_holdsLast = true;
    ++m_count;
  }

  const std::function<void(const std::string&)>* m_line;
  const EngineContext& m_engine;
  const TapeNotes& m_notes;
  TapeLine m_last;
  bool m_holdsLast = false;
  int m_count = 0;
};

// Feeds the file's events through the Machine as opening the file would (from a
// new tape, every line kept, refused events left out of the count of logged
// ones) into `tape`.
void feedTapeFile(const std::string& fileName, EngineContext& engine, StreamedTape& tape) {
  TCalcState state;
  state.Reset();
  state.Memory = 0;
  std::size_t logged = 0;
  readTapeFileEvents(fileName, [&](std::span<const std::uint8_t> events) {
    for (const std::uint8_t event : events) {
      const MachineResult result = Machine(event, state, tape, logged, LineSelection::Keep, engine);
      if (!result.refused || state.State == csError) ++logged;
    }
  });
  tape.finish();
}

}  // namespace

void tapeFileText(const std::string& fileName, const RegionalSettings& regional, DisplayMode mode,
                  const std::function<void(const std::string&)>& line) {
  // No tape is built: each line is handed on as soon as it is final, so that
  // memory does not grow with the tape.
  EngineContext engine;
  engine.regional = regional;
  engine.fixFloat = mode;
  // The notes come after the events in the file, and a line is handed on before
  // the file's end is read: a first pass reads the notes alone.
  const TapeNotes notes = readTapeFileEvents(fileName, [](std::span<const std::uint8_t>) {});
  // As opening the file would, a file with a note of a line its events do not
  // make is refused, and before any line is handed on: a pass that only counts
  // the lines comes first when there are notes.
  if (!notes.empty()) {
    StreamedTape counted(nullptr, engine, notes);
    feedTapeFile(fileName, engine, counted);
    if (notes.rbegin()->first >= counted.count()) throw NumarillError(TapeFile::NotATapeFile);
  }
  StreamedTape tape(&line, engine, notes);
  feedTapeFile(fileName, engine, tape);
}
