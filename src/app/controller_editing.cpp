// SPDX-License-Identifier: GPL-3.0-or-later
// Tape editing: roll back, change a number or an operator, undo, new tape. The
// tape is never edited directly: each command cuts the event log where it cuts
// the tape and lets the Machine rebuild the lines, so that feeding EventLog from
// a clear state always reproduces the tape.
#include <algorithm>
#include <string_view>

#include "app/controller.h"
#include "engine/machine.h"

namespace {

// What ends each change, as the caption shows it after "Numarill - ".
constexpr std::string_view kChangeNumberInstruction = "change number, press OK";
constexpr std::string_view kChangeOperatorInstruction = "press new operator";
constexpr std::string_view kInsertLineInstruction = "insert a number and an operator";

// Lines whose snapshot is not the state before their own event: a total line
// (State forced to 2, sharing its EventIndex with the line above), an error line
// and a clear-all line. None of them can be the start of an edit.
bool isEditableLineOp(std::int32_t lineOp) {
  return lineOp != CalcEvent::Total && lineOp != CalcEvent::Error && lineOp != CalcEvent::ClearAll;
}

}  // namespace

std::optional<int> Controller::editableHighlightedLine() const {
  const int index = m_tape.current();
  if (index < 0 || index >= m_tape.count() - 1 || m_tape.selectedCount() > 1) return std::nullopt;
  if (!isEditableLineOp(m_tape.line(index).LineOp)) return std::nullopt;
  return index;
}

std::optional<int> Controller::highlightedLine() const {
  const int index = m_tape.current();
  if (index < 0 || index >= m_tape.count() || m_tape.selectedCount() > 1) return std::nullopt;
  return index;
}

bool Controller::keptTapeIsCut() const {
  const std::size_t cut =
      std::min(std::size_t(std::max(m_live.cutPoint, 0)), m_live.eventLog.size());
  // After an accepted change the log holds the result and CutTail only what
  // Undo puts back: the result is the tape to keep.
  return !m_live.cutTail.empty() && (isEditing() || m_live.eventLog.size() == cut);
}

TapeNotes Controller::keptNotes() const {
  if (!keptTapeIsCut()) return m_tape.notes();
  TapeNotes notes(m_tape.notes().begin(), m_tape.notes().lower_bound(m_live.editLine));
  notes.insert(m_live.undoNotes.begin(), m_live.undoNotes.end());
  return notes;
}

std::vector<TCalcEvent> Controller::keptLog() const {
  const std::size_t cut =
      std::min(std::size_t(std::max(m_live.cutPoint, 0)), m_live.eventLog.size());
  if (!keptTapeIsCut()) return m_live.eventLog;
  std::vector<TCalcEvent> log;
  log.reserve(cut + m_live.cutTail.size());
  log.assign(m_live.eventLog.begin(), m_live.eventLog.begin() + std::ptrdiff_t(cut));
  log.insert(log.end(), m_live.cutTail.begin(), m_live.cutTail.end());
  return log;
}

void Controller::CutLog(int index) {
  m_live.cutTail.clear();
  const auto from = std::size_t(std::max(index, 0));
  if (from >= m_live.eventLog.size()) return;
  m_live.cutTail.assign(m_live.eventLog.begin() + std::ptrdiff_t(from), m_live.eventLog.end());
  m_live.eventLog.resize(from);
  dropCheckpoints();
  ++m_logRevision;
}

bool Controller::TakeHighlightedLine(EditedPart part) {
  const auto editable = editableHighlightedLine();
  if (!editable) return false;
  m_live.editLine = *editable;
  const TapeLine& line = m_tape.line(m_live.editLine);
  m_live.calcState.Assign(lineState(m_live.editLine));
  // The live state never carries a line value: IsClear must see a clear state.
  m_live.calcState.LineValue = 0;
  m_live.undoState.Assign(m_live.calcState);
  m_live.undoErrorText.clear();
  m_live.undoNotes = m_tape.notesFrom(m_live.editLine);
  setDisplay(DisplaySource::State);
  setDisplayColor(m_live.displayColor);
  // The line's own event follows EventIndex. For an operator line that event is
  // the first of the run of operators that made the line's operator.
  m_live.cutPoint = part == EditedPart::Operator ? line.EventIndex + 1 : line.EventIndex;
  UpdateMemoryIndicator();
  m_live.cutTail.clear();
  return true;
}

void Controller::TrimTape() {
  m_live.engine.lastErrorText.clear();
  m_tape.removeFrom(m_live.editLine);
}

bool Controller::ReplayTail(ReplayErrors errors) { return replayEvents(m_live.cutTail, errors); }

bool Controller::replayEvents(std::span<const TCalcEvent> events, ReplayErrors errors) {
  // The display and the memory show what the replay left, once at its end.
  bool error = false;
  bool stopped = false;
  MachineResult result;
  for (TCalcEvent event : events) {
    result = Machine(event, m_live.calcState, m_tape, m_live.eventLog.size(), LineSelection::Keep,
                     m_live.engine);
    error = error || result.failed;
    if (error && errors == ReplayErrors::Stop) {
      stopped = true;
      break;
    }
    logEvent(event);
  }
  if (!events.empty()) setDisplayFromResult(result);
  UpdateMemoryIndicator();
  if (stopped) return false;
  m_tape.clearSelection();
  if (m_live.editLine >= 0 && m_live.editLine < m_tape.count()) {
    m_tape.setCurrent(m_live.editLine);
    m_tape.selectLine(m_live.editLine);
  }
  setDisplayColor(m_live.calcState.State == csError ? Colors::Red : m_live.displayColor);
  UpdateLed();
  return true;
}

void Controller::acTpRollbackExecute() {
  if (!isActionEnabled(ActionId::acTpRollback) || !TakeHighlightedLine(EditedPart::Number)) return;
  CutLog(m_live.cutPoint + 1);
  m_live.cutPoint += 1;
  TrimTape();
  ShowActiveOperator(m_live.calcState.PendingOp);
  UpdateLed();
}

void Controller::acTpNumExecute() {
  if (!isActionEnabled(ActionId::acTpNum) || !TakeHighlightedLine(EditedPart::Number)) return;
  CutLog(m_live.cutPoint + 1);
  m_live.cutPoint += 1;
  UpdateLed();
  ShowActiveOperator(m_live.calcState.PendingOp);
  // The mode holds before the view hears of it: it asks for modeInstruction().
  m_live.changeNumberMode = true;
  m_view.setEqualKey("OK", "Accept change (= or Enter)");
  m_view.setCaption(windowCaption());
  m_live.displayColor = Colors::Aqua;
  setDisplayColor(m_live.displayColor);
  m_view.setTapeEnabled(false);
}

std::string_view Controller::modeCaption() const {
  return m_live.changeNumberMode     ? kChangeNumberInstruction
         : m_live.changeOperatorMode ? kChangeOperatorInstruction
         : m_live.insertLineMode     ? kInsertLineInstruction
                                     : std::string_view();
}

std::string Controller::modeInstruction() const {
  std::string text(modeCaption());
  // A sentence of its own in the status bar.
  if (!text.empty()) text[0] = char(text[0] - 'a' + 'A');
  return text;
}

void Controller::leaveEditMode() {
  const bool wasChangingNumber = m_live.changeNumberMode;
  // The mode ends before the view hears of it (modeInstruction() is empty).
  m_live.changeNumberMode = false;
  m_live.changeOperatorMode = false;
  m_live.insertLineMode = false;
  if (wasChangingNumber) m_view.setEqualKey("=", "Equal (= or Enter)");
  m_view.setCaption(windowCaption());
  m_live.displayColor = Colors::Lime;
  setDisplayColor(m_live.displayColor);
  m_view.setTapeEnabled(true);
}

void Controller::acEqualExecute() {
  if (!m_live.changeNumberMode) return;
  leaveEditMode();
  TrimTape();
  if (ReplayTail(ReplayErrors::Stop))
    restoreNotes(m_live.undoNotes, 0);
  else
    undoFailedChange();
  UpdateLed();
}

void Controller::undoFailedChange() {
  m_view.showMessage(
      "The change you just made resulted in an error condition. Numarill will now undo that "
      "change.");
  acTpUndoExecute();
}

void Controller::acTpOpExecute() {
  if (!isActionEnabled(ActionId::acTpOp) || !TakeHighlightedLine(EditedPart::Operator)) return;
  // The line's operator run, measured before the cut: the events of the log
  // decide where it ends.
  const std::size_t runEnd = operatorRunEnd(std::size_t(std::max(m_live.cutPoint, 0)));
  CutLog(m_live.cutPoint);
  m_live.operatorRunLength =
      CalcEvent::isBinaryOperator(m_live.cutTail.empty() ? CalcEvent::NoOperator
                                                         : m_live.cutTail.front())
          ? std::min(runEnd - std::size_t(m_live.cutPoint), m_live.cutTail.size())
          : 0;
  // The line shows the last operator of the run: that is the one being changed.
  ShowActiveOperator(m_live.operatorRunLength == 0 ? CalcEvent::NoOperator
                                                   : m_live.cutTail[m_live.operatorRunLength - 1]);
  m_live.changeOperatorMode = true;
  m_view.setCaption(windowCaption());
  m_live.displayColor = Colors::Fuchsia;
  setDisplayColor(m_live.displayColor);
  m_view.setTapeEnabled(false);
}

void Controller::acBpChgExecute(TCalcEvent op) {
  if (!m_live.changeOperatorMode) return;
  leaveEditMode();
  TrimTape();
  // The whole operator run that made the line's operator (operators that
  // replaced it, and the keys between them that changed nothing) is replaced by
  // the new one; the run goes back into CutTail afterwards so Undo restores it.
  const auto runEnd = m_live.cutTail.begin() +
                      std::ptrdiff_t(std::min(m_live.operatorRunLength, m_live.cutTail.size()));
  const std::vector<TCalcEvent> run(m_live.cutTail.begin(), runEnd);
  m_live.cutTail.erase(m_live.cutTail.begin(), runEnd);
  m_live.cutTail.insert(m_live.cutTail.begin(), op);
  const bool replayed = ReplayTail(ReplayErrors::Stop);
  m_live.cutTail.erase(m_live.cutTail.begin());
  m_live.cutTail.insert(m_live.cutTail.begin(), run.begin(), run.end());
  if (replayed) {
    restoreNotes(m_live.undoNotes, 0);
    ShowActiveOperator(m_live.calcState.PendingOp);
  } else {
    m_view.showMessage("This change caused an error; undoing");
    acTpUndoExecute();
  }
}

void Controller::acTpUndoExecute() {
  if (m_live.cutTail.empty() || isEditing()) return;
  m_live.calcState.Assign(m_live.undoState);
  TrimTape();
  m_live.engine.lastErrorText = m_live.undoErrorText;
  if (m_live.eventLog.size() > std::size_t(std::max(m_live.cutPoint, 0))) {
    m_live.eventLog.resize(std::size_t(std::max(m_live.cutPoint, 0)));
    dropCheckpoints();
    ++m_logRevision;
  }
  ReplayTail(ReplayErrors::Ignore);
  restoreNotes(m_live.undoNotes, 0);
  m_live.undoNotes.clear();
  m_live.cutTail.clear();
  ShowActiveOperator(m_live.calcState.PendingOp);
}

void Controller::acFilNewExecute() {
  if (isEditing()) return;
  m_live.calcState.Reset();
  m_live.undoState.Reset();
  // The cleared log was recorded from an empty memory; Undo replays it from one.
  m_live.undoState.Memory = 0;
  m_live.undoErrorText.clear();
  // Undo brings the cleared tape back with its notes.
  m_live.undoNotes = m_tape.notes();
  m_live.displayColor = Colors::Lime;
  setDisplayColor(m_live.displayColor);
  m_dialogs.saveFileName.clear();
  m_tapeFileName.clear();
  m_live.editLine = m_tape.count() - 1;
  m_live.cutPoint = 0;
  CutLog(0);
  setDisplay(DisplaySource::State);
  m_live.calcState.Memory = 0;
  UpdateMemoryIndicator();
  ShowActiveOperator(CalcEvent::NoOperator);
  m_live.engine.lastErrorText.clear();
  m_tape.clear();
  m_live.eventLog.clear();
  m_live.checkpoints.clear();
  m_live.formatMarks.clear();
  ++m_logRevision;
  UpdateLed();
}
