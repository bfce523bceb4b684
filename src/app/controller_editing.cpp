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

std::optional<int> Controller::EditableHighlightedLine() const {
  const int index = m_tape.Current();
  if (index < 0 || index >= m_tape.Count() - 1 || m_tape.SelectedCount() > 1) return std::nullopt;
  if (!isEditableLineOp(m_tape.Line(index).LineOp)) return std::nullopt;
  return index;
}

std::optional<int> Controller::highlightedLine() const {
  const int index = m_tape.Current();
  if (index < 0 || index >= m_tape.Count() || m_tape.SelectedCount() > 1) return std::nullopt;
  return index;
}

bool Controller::keptTapeIsCut() const {
  const std::size_t cut = std::min(std::size_t(std::max(m_cutPoint, 0)), m_eventLog.size());
  // After an accepted change the log holds the result and CutTail only what
  // Undo puts back: the result is the tape to keep.
  return !m_cutTail.empty() && (isEditing() || m_eventLog.size() == cut);
}

TapeNotes Controller::keptNotes() const {
  if (!keptTapeIsCut()) return m_tape.notes();
  TapeNotes notes(m_tape.notes().begin(), m_tape.notes().lower_bound(m_editLine));
  notes.insert(m_undoNotes.begin(), m_undoNotes.end());
  return notes;
}

std::vector<TCalcEvent> Controller::KeptLog() const {
  const std::size_t cut = std::min(std::size_t(std::max(m_cutPoint, 0)), m_eventLog.size());
  if (!keptTapeIsCut()) return m_eventLog;
  std::vector<TCalcEvent> log;
  log.reserve(cut + m_cutTail.size());
  log.assign(m_eventLog.begin(), m_eventLog.begin() + std::ptrdiff_t(cut));
  log.insert(log.end(), m_cutTail.begin(), m_cutTail.end());
  return log;
}

void Controller::CutLog(int index) {
  m_cutTail.clear();
  const auto from = std::size_t(std::max(index, 0));
  if (from >= m_eventLog.size()) return;
  m_cutTail.assign(m_eventLog.begin() + std::ptrdiff_t(from), m_eventLog.end());
  m_eventLog.resize(from);
  dropCheckpoints();
  ++m_logRevision;
}

bool Controller::TakeHighlightedLine(EditedPart part) {
  const auto editable = EditableHighlightedLine();
  if (!editable) return false;
  m_editLine = *editable;
  const TapeLine& line = m_tape.Line(m_editLine);
  m_calcState.Assign(LineState(m_editLine));
  // The live state never carries a line value: IsClear must see a clear state.
  m_calcState.LineValue = 0;
  m_undoState.Assign(m_calcState);
  m_undoErrorText.clear();
  m_undoNotes = m_tape.notesFrom(m_editLine);
  setDisplay(DisplaySource::State);
  setDisplayColor(m_displayColor);
  // The line's own event follows EventIndex. For an operator line that event is
  // the first of the run of operators that made the line's operator.
  m_cutPoint = part == EditedPart::Operator ? line.EventIndex + 1 : line.EventIndex;
  UpdateMemoryIndicator();
  m_cutTail.clear();
  return true;
}

void Controller::TrimTape() {
  m_engine.lastErrorText.clear();
  m_tape.RemoveFrom(m_editLine);
}

bool Controller::ReplayTail(ReplayErrors errors) { return replayEvents(m_cutTail, errors); }

bool Controller::replayEvents(std::span<const TCalcEvent> events, ReplayErrors errors) {
  // The display and the memory show what the replay left, once at its end.
  bool error = false;
  bool stopped = false;
  MachineResult result;
  for (TCalcEvent event : events) {
    result = Machine(event, m_calcState, m_tape, m_eventLog.size(), LineSelection::Keep, m_engine);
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
  m_tape.ClearSelection();
  if (m_editLine >= 0 && m_editLine < m_tape.Count()) {
    m_tape.SetCurrent(m_editLine);
    m_tape.SelectLine(m_editLine);
  }
  setDisplayColor(m_calcState.State == csError ? Colors::Red : m_displayColor);
  UpdateLed();
  return true;
}

void Controller::acTpRollbackExecute() {
  if (!IsActionEnabled(ActionId::acTpRollback) || !TakeHighlightedLine(EditedPart::Number)) return;
  CutLog(m_cutPoint + 1);
  m_cutPoint += 1;
  TrimTape();
  ShowActiveOperator(m_calcState.PendingOp);
  UpdateLed();
}

void Controller::acTpNumExecute() {
  if (!IsActionEnabled(ActionId::acTpNum) || !TakeHighlightedLine(EditedPart::Number)) return;
  CutLog(m_cutPoint + 1);
  m_cutPoint += 1;
  UpdateLed();
  ShowActiveOperator(m_calcState.PendingOp);
  // The mode holds before the view hears of it: it asks for ModeInstruction().
  m_changeNumberMode = true;
  m_view.setEqualKey("OK", "Accept change (= or Enter)");
  m_view.setCaption("Numarill - " + std::string(kChangeNumberInstruction));
  m_displayColor = Colors::Aqua;
  setDisplayColor(m_displayColor);
  m_view.setTapeEnabled(false);
}

std::string_view Controller::modeCaption() const {
  return m_changeNumberMode     ? kChangeNumberInstruction
         : m_changeOperatorMode ? kChangeOperatorInstruction
         : m_insertLineMode     ? kInsertLineInstruction
                                : std::string_view();
}

std::string Controller::ModeInstruction() const {
  std::string text(modeCaption());
  // A sentence of its own in the status bar.
  if (!text.empty()) text[0] = char(text[0] - 'a' + 'A');
  return text;
}

void Controller::leaveEditMode() {
  const bool wasChangingNumber = m_changeNumberMode;
  // The mode ends before the view hears of it (ModeInstruction() is empty).
  m_changeNumberMode = false;
  m_changeOperatorMode = false;
  m_insertLineMode = false;
  if (wasChangingNumber) m_view.setEqualKey("=", "Equal (= or Enter)");
  m_view.setCaption("Numarill");
  m_displayColor = Colors::Lime;
  setDisplayColor(m_displayColor);
  m_view.setTapeEnabled(true);
}

void Controller::acEqualExecute() {
  if (!m_changeNumberMode) return;
  leaveEditMode();
  TrimTape();
  if (ReplayTail(ReplayErrors::Stop))
    restoreNotes(m_undoNotes, 0);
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
  if (!IsActionEnabled(ActionId::acTpOp) || !TakeHighlightedLine(EditedPart::Operator)) return;
  CutLog(m_cutPoint);
  // The line shows the last operator of the run: that is the one being changed.
  auto run = m_cutTail.begin();
  while (run != m_cutTail.end() && CalcEvent::isBinaryOperator(*run)) ++run;
  ShowActiveOperator(run == m_cutTail.begin() ? CalcEvent::NoOperator : *(run - 1));
  m_changeOperatorMode = true;
  m_view.setCaption("Numarill - " + std::string(kChangeOperatorInstruction));
  m_displayColor = Colors::Fuchsia;
  setDisplayColor(m_displayColor);
  m_view.setTapeEnabled(false);
}

void Controller::acBpChgExecute(TCalcEvent op) {
  if (!m_changeOperatorMode) return;
  leaveEditMode();
  TrimTape();
  // The whole run of operators that made the line's operator is replaced by the
  // new one; the run goes back into CutTail afterwards so Undo restores it.
  const auto runEnd =
      std::find_if_not(m_cutTail.begin(), m_cutTail.end(), CalcEvent::isBinaryOperator);
  const std::vector<TCalcEvent> run(m_cutTail.begin(), runEnd);
  m_cutTail.erase(m_cutTail.begin(), runEnd);
  m_cutTail.insert(m_cutTail.begin(), op);
  const bool replayed = ReplayTail(ReplayErrors::Stop);
  m_cutTail.erase(m_cutTail.begin());
  m_cutTail.insert(m_cutTail.begin(), run.begin(), run.end());
  if (replayed) {
    restoreNotes(m_undoNotes, 0);
    ShowActiveOperator(m_calcState.PendingOp);
  } else {
    m_view.showMessage("This change caused an error; undoing");
    acTpUndoExecute();
  }
}

void Controller::acTpUndoExecute() {
  if (m_cutTail.empty() || isEditing()) return;
  m_calcState.Assign(m_undoState);
  TrimTape();
  m_engine.lastErrorText = m_undoErrorText;
  if (m_eventLog.size() > std::size_t(std::max(m_cutPoint, 0))) {
    m_eventLog.resize(std::size_t(std::max(m_cutPoint, 0)));
    dropCheckpoints();
    ++m_logRevision;
  }
  ReplayTail(ReplayErrors::Ignore);
  restoreNotes(m_undoNotes, 0);
  m_undoNotes.clear();
  m_cutTail.clear();
  ShowActiveOperator(m_calcState.PendingOp);
}

void Controller::acFilNewExecute() {
  if (isEditing()) return;
  m_calcState.Reset();
  m_undoState.Reset();
  // The cleared log was recorded from an empty memory; Undo replays it from one.
  m_undoState.Memory = 0;
  m_undoErrorText.clear();
  // Undo brings the cleared tape back with its notes.
  m_undoNotes = m_tape.notes();
  m_displayColor = Colors::Lime;
  setDisplayColor(m_displayColor);
  m_dialogs.saveFileName.clear();
  m_editLine = m_tape.Count() - 1;
  m_cutPoint = 0;
  CutLog(0);
  setDisplay(DisplaySource::State);
  m_calcState.Memory = 0;
  UpdateMemoryIndicator();
  ShowActiveOperator(CalcEvent::NoOperator);
  m_engine.lastErrorText.clear();
  m_tape.Clear();
  m_eventLog.clear();
  m_checkpoints.clear();
  ++m_logRevision;
  UpdateLed();
}
