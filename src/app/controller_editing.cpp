// Tape editing: roll back, change a number or an operator, undo, new tape. The
// tape is never edited directly: each command cuts the event log where it cuts
// the tape and lets the Machine rebuild the lines, so that feeding EventLog from
// a clear state always reproduces the tape.
#include <algorithm>

#include "app/controller.h"
#include "engine/machine.h"

namespace {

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

void Controller::CutLog(int index) {
  CutTail.clear();
  const auto from = std::size_t(std::max(index, 0));
  if (from >= EventLog.size()) return;
  CutTail.assign(EventLog.begin() + std::ptrdiff_t(from), EventLog.end());
  EventLog.resize(from);
}

bool Controller::TakeHighlightedLine(bool forOperator) {
  const auto editable = EditableHighlightedLine();
  if (!editable) return false;
  EditLine = *editable;
  const TCalcState& line = m_tape.Line(EditLine);
  CalcState.Assign(line);
  // The live state never carries a line value: IsClear must see a clear state.
  CalcState.LineValue = 0;
  UndoState.Assign(CalcState);
  setDisplay(CalcState.Text);
  setDisplayColor(DisplayColor);
  // The line's own event follows EventIndex. For an operator line that event is
  // the first of the run of operators that made the line's operator.
  CutPoint = forOperator ? line.EventIndex + 1 : line.EventIndex;
  UpdateMemoryIndicator();
  CutTail.clear();
  return true;
}

void Controller::TrimTape() {
  LastErrorText().clear();
  m_tape.RemoveFrom(EditLine);
}

bool Controller::ReplayTail(bool ignoreErrors) {
  bool error = false;
  for (TCalcEvent event : CutTail) {
    const MachineResult result =
        Machine(event, CalcState, m_tape, EventLog.size(), LineSelection::Keep);
    setDisplay(result.display);
    error = error || result.failed;
    if (error && !ignoreErrors) return false;
    UpdateMemoryIndicator();
    EventLog.push_back(event);
  }
  m_tape.ClearSelection();
  if (EditLine >= 0 && EditLine < m_tape.Count()) {
    m_tape.SetCurrent(EditLine);
    m_tape.SelectLine(EditLine);
  }
  setDisplayColor(CalcState.State == csError ? Colors::Red : DisplayColor);
  UpdateLed();
  return true;
}

void Controller::acTpRollbackExecute() {
  if (!IsActionEnabled(ActionId::acTpRollback) || !TakeHighlightedLine(false)) return;
  CutLog(CutPoint + 1);
  CutPoint += 1;
  TrimTape();
  ShowActiveOperator(CalcState.PendingOp);
  UpdateLed();
}

void Controller::acTpNumExecute() {
  if (!IsActionEnabled(ActionId::acTpNum) || !TakeHighlightedLine(false)) return;
  CutLog(CutPoint + 1);
  CutPoint += 1;
  UpdateLed();
  ShowActiveOperator(CalcState.PendingOp);
  m_view.setEqualKey("OK", "Accept change (= or Enter)");
  m_view.setCaption("Numarill - change number, press OK");
  DisplayColor = Colors::Aqua;
  setDisplayColor(DisplayColor);
  ChangeNumberMode = true;
  m_view.setTapeEnabled(false);
}

void Controller::leaveEditMode() {
  if (ChangeNumberMode) m_view.setEqualKey("=", "Equal (= or Enter)");
  m_view.setCaption("Numarill");
  DisplayColor = Colors::Lime;
  setDisplayColor(DisplayColor);
  m_view.setTapeEnabled(true);
  ChangeNumberMode = false;
  ChangeOperatorMode = false;
}

void Controller::acEqualExecute() {
  if (!ChangeNumberMode) return;
  leaveEditMode();
  TrimTape();
  if (!ReplayTail(false)) {
    m_view.showMessage(
        "The change you just made resulted in an error condition. Numarill will now undo that "
        "change.");
    acTpUndoExecute();
  }
  UpdateLed();
}

void Controller::acTpOpExecute() {
  if (!IsActionEnabled(ActionId::acTpOp) || !TakeHighlightedLine(true)) return;
  CutLog(CutPoint);
  // The line shows the last operator of the run: that is the one being changed.
  auto run = CutTail.begin();
  while (run != CutTail.end() && CalcEvent::isBinaryOperator(*run)) ++run;
  ShowActiveOperator(run == CutTail.begin() ? CalcEvent::NoOperator : *(run - 1));
  m_view.setCaption("Numarill - press new operator");
  DisplayColor = Colors::Fuchsia;
  setDisplayColor(DisplayColor);
  ChangeOperatorMode = true;
  m_view.setTapeEnabled(false);
}

void Controller::acBpChgExecute(TCalcEvent op) {
  if (!ChangeOperatorMode) return;
  leaveEditMode();
  TrimTape();
  // The whole run of operators that made the line's operator is replaced by the
  // new one; the run goes back into CutTail afterwards so Undo restores it.
  const auto runEnd = std::find_if_not(CutTail.begin(), CutTail.end(), CalcEvent::isBinaryOperator);
  const std::vector<TCalcEvent> run(CutTail.begin(), runEnd);
  CutTail.erase(CutTail.begin(), runEnd);
  CutTail.insert(CutTail.begin(), op);
  const bool replayed = ReplayTail(false);
  CutTail.erase(CutTail.begin());
  CutTail.insert(CutTail.begin(), run.begin(), run.end());
  if (replayed) {
    ShowActiveOperator(CalcState.PendingOp);
  } else {
    m_view.showMessage("This change caused an error; undoing");
    acTpUndoExecute();
  }
}

void Controller::acTpUndoExecute() {
  if (CutTail.empty() || ChangeNumberMode || ChangeOperatorMode) return;
  CalcState.Assign(UndoState);
  TrimTape();
  if (EventLog.size() > std::size_t(std::max(CutPoint, 0))) EventLog.resize(std::size_t(std::max(CutPoint, 0)));
  ReplayTail(true);
  CutTail.clear();
  ShowActiveOperator(CalcState.PendingOp);
}

void Controller::acFilNewExecute() {
  if (ChangeNumberMode || ChangeOperatorMode) return;
  CalcState.Reset();
  UndoState.Reset();
  // The cleared log was recorded from an empty memory; Undo replays it from one.
  UndoState.Memory = 0;
  DisplayColor = Colors::Lime;
  setDisplayColor(DisplayColor);
  Dialogs.saveFileName.clear();
  EditLine = m_tape.Count() - 1;
  CutLog(0);
  setDisplay("0");
  CalcState.Memory = 0;
  UpdateMemoryIndicator();
  ShowActiveOperator(CalcEvent::NoOperator);
  LastErrorText().clear();
  m_tape.Clear();
  EventLog.clear();
  UpdateLed();
}
