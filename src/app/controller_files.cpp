// Tape files and the text export. A tape file holds the event log itself: opening
// one starts a new tape and feeds the stored events through the normal input
// path, so the tape is rebuilt exactly as the Machine makes it.
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <utility>

#include "app/controller.h"
#include "app/tapefiletext.h"
#include "engine/atomicfile.h"
#include "engine/machine.h"
#include "engine/numarillerror.h"
#include "engine/numberformat.h"
#include "tape/tapefile.h"

namespace {

std::string folderOf(const std::string& fileName) {
  return std::filesystem::path(fileName).parent_path().string();
}

}  // namespace

void Controller::LoadTape(const std::string& fileName) {
  // Opening is a command of the normal state; a change in progress stays as it is.
  if (ChangeNumberMode || ChangeOperatorMode) return;
  // The file is read, checked and fed into a scratch controller first, and the
  // result takes the place of the open tape only once it is whole: a file that
  // cannot be read, that is not a tape file, or that needs more memory than
  // there is changes nothing. Every event goes through the normal input path
  // there, so the tape is the one typing the events would give.
  ControllerView quietView;
  MemoryClipboard scratchClipboard;
  std::unique_ptr<Controller> scratch;
  std::string saveFileName;
  std::string saveFolder;
  // The scratch controller shares the engine's remembered error message; it is
  // put back when the open fails.
  std::string errorText;
  bool errorTextSaved = false;
  try {
    errorText = LastErrorText();
    errorTextSaved = true;
    const std::vector<TCalcEvent> events = DecodeTapeFile(ReadFileBounded(fileName));
    scratch = std::make_unique<Controller>(quietView, scratchClipboard);
    scratch->acFilNewExecute();
    scratch->feed(events, Input::Fed);
    scratch->selectLast();
    saveFileName = fileName;
    saveFolder = folderOf(fileName);
  } catch (const std::bad_alloc&) {
    // What was built is freed first, so that the message can be.
    scratch.reset();
    if (errorTextSaved) LastErrorText().swap(errorText);
    throw NumarillError("Not enough memory to open \"" + ShownPath(fileName) + "\"");
  } catch (...) {
    scratch.reset();
    if (errorTextSaved) LastErrorText().swap(errorText);
    throw;
  }

  // From here nothing allocates: the new tape is swapped in whole. The tape that
  // was open before cannot be brought back by Undo.
  std::swap(CalcState, scratch->CalcState);
  std::swap(UndoState, scratch->UndoState);
  EventLog.swap(scratch->EventLog);
  CutTail.clear();
  CutPoint = scratch->CutPoint;
  EditLine = scratch->EditLine;
  DisplayColor = scratch->DisplayColor;
  m_displayText.swap(scratch->m_displayText);
  std::swap(m_lastResult, scratch->m_lastResult);
  Dialogs.saveFileName.swap(saveFileName);
  Dialogs.saveFolder.swap(saveFolder);
  SkipNextKey = true;

  // Show the new tape as feeding its last event would have left it.
  m_tape.TakeLinesFrom(scratch->m_tape);
  m_view.setDisplayText(m_displayText);
  if (CalcState.State == csError) {
    setDisplayColor(Colors::Red);
  } else if (m_lastResult.refused) {
    setDisplayColor(Colors::Red);
    m_view.startFlashTimer();
  } else {
    setDisplayColor(DisplayColor);
  }
  UpdateMemoryIndicator();
  m_view.releaseKeyFocus();
  ShowActiveOperator(CalcState.PendingOp);
  UpdateLed();
}

void Controller::WriteTapeFile(const std::string& fileName) {
  // The save dialog proposes the name next time, whether or not the write works.
  Dialogs.saveFileName = fileName;
  WriteFileAtomically(fileName, EncodeTapeFile(EventLog));
  Dialogs.openFolder = folderOf(fileName);
  Dialogs.openFileName = fileName;
}

void Controller::WriteTapeText(const std::string& fileName) {
  Dialogs.saveFileName = fileName;
  std::string text;
  for (const std::string& line : TapeText()) {
    text += line;
    text += "\r\n";
  }
  WriteFileAtomically(fileName, text);
}

std::vector<std::string> Controller::TapeText() const {
  std::vector<std::string> lines;
  lines.reserve(std::size_t(m_tape.Count()));
  for (int i = 0; i < m_tape.Count(); ++i) {
    const TCalcState& line = m_tape.Line(i);
    lines.push_back(FormatValue(line.LineValue) + "\t" + OpText(line.LineOp));
  }
  return lines;
}

namespace {

// A tape that keeps only its last line, the one the Machine may still change,
// and hands every earlier line on as its text once the next line follows it.
class StreamedTape : public TapeSink {
 public:
  explicit StreamedTape(const std::function<void(const std::string&)>& line) : m_line(line) {}
  void AppendLine(const TCalcState& line) override {
    finish();
    m_last = line;
    ++m_count;
  }
  int Count() const override { return m_count; }
  TCalcState& LastLine() override { return *m_last; }
  void RedrawLine(int) override {}
  void ClearSelection() override {}
  void SetCurrent(int) override {}
  void SelectLine(int) override {}
  // Hands on the last line.
  void finish() {
    if (m_last) m_line(FormatValue(m_last->LineValue) + "\t" + OpText(m_last->LineOp));
    m_last.reset();
  }

 private:
  const std::function<void(const std::string&)>& m_line;
  std::optional<TCalcState> m_last;
  int m_count = 0;
};

}  // namespace

void TapeFileText(const std::string& fileName,
                  const std::function<void(const std::string&)>& line) {
  // The events go through the Machine as opening the file would feed them (from
  // a new tape, every line kept, refused events left out of the count of logged
  // ones), but no tape is built: each line is handed on as soon as it is final,
  // so that memory does not grow with the tape. The engine's remembered error
  // message belongs to the program's own controller and is put back afterwards.
  std::string errorText = LastErrorText();
  LastErrorText().clear();
  TCalcState state;
  state.Reset();
  state.Memory = 0;
  StreamedTape tape(line);
  std::size_t logged = 0;
  try {
    ReadTapeFileEvents(fileName, [&](std::span<const std::uint8_t> events) {
      for (const std::uint8_t event : events) {
        const MachineResult result = Machine(event, state, tape, logged, LineSelection::Keep);
        if (!result.refused || state.State == csError) ++logged;
      }
    });
    tape.finish();
  } catch (...) {
    LastErrorText().swap(errorText);
    throw;
  }
  LastErrorText().swap(errorText);
}
