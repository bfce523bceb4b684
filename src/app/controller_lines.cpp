// SPDX-License-Identifier: GPL-3.0-or-later
// Notes on tape lines, and deleting and inserting a line. Like the other tape
// edits, Delete line and Insert line never touch the tape directly: they cut the
// event log where the line's number starts, and the Machine rebuilds the lines
// from there, so that feeding EventLog from a clear state still reproduces the
// tape. Undo restores the tape as it was, notes included.
//
// Notes are not events: they follow their lines by position. A replay gives
// back each cut line's note to the line at the same place (shifted by one
// below a deleted or inserted line); a line the replay no longer makes loses
// its note.
#include <algorithm>

#include "app/controller.h"
#include "app/linecapture.h"
#include "base/numarillerror.h"
#include "engine/machine.h"
#include "tape/tapenote.h"

void Controller::setNote(const std::string& text) {
  if (!isActionEnabled(ActionId::acTpNote)) return;
  std::string note = trimmedNote(text);
  if (const std::string problem = noteProblem(note); !problem.empty()) throw NumarillError(problem);
  const int index = *highlightedLine();
  if (m_tape.note(index) == note) return;
  if (!m_live.cutTail.empty()) {
    m_live.cutTail.clear();
    m_live.undoNotes.clear();
  }
  m_tape.setNote(index, std::move(note));
  // A note is part of the tape file: the tape keeper and the unsaved-tape count
  // see it as a change of the log.
  ++m_logRevision;
}

void Controller::restoreNotes(const TapeNotes& notes, int shift) {
  for (const auto& [index, text] : notes) {
    const int line = index + shift;
    if (line >= 0 && line < m_tape.count()) m_tape.setNote(line, text);
  }
}

Controller::LogPosition Controller::stateAfter(std::size_t events) const {
  events = std::min(events, m_live.eventLog.size());
  LogPosition position;
  EngineContext context{m_live.engine.regional, m_live.engine.fixFloat, {}};
  FormatFollower format(m_live.formatMarks, m_live.engine.fixFloat);
  std::size_t from = 0;
  for (auto it = m_live.checkpoints.rbegin(); it != m_live.checkpoints.rend(); ++it) {
    if (it->logSize <= events) {
      position.state = it->state;
      context.lastErrorText = it->lastErrorText;
      from = it->logSize;
      position.lines = it->lineCount;
      break;
    }
  }
  LineCapture capture(position.lines, -1);
  for (std::size_t k = from; k < events; ++k) {
    context.fixFloat = format.at(k);
    Machine(m_live.eventLog[k], position.state, capture, k, LineSelection::Keep, context);
  }
  position.lines = capture.count();
  position.lastErrorText = std::move(context.lastErrorText);
  // The live state never carries a line value: IsClear must see a clear state.
  position.state.LineValue = 0;
  return position;
}

std::size_t Controller::numberStart(int index) const {
  const std::size_t own = std::size_t(std::int64_t(m_tape.line(index).EventIndex) + 1);
  if (index == 0) return 0;
  // The previous line's own event follows its EventIndex; the rest of its
  // operator run, and operators right after it, belong to that line.
  std::size_t start =
      operatorRunEnd(std::size_t(std::int64_t(m_tape.line(index - 1).EventIndex) + 1));
  while (start < own && CalcEvent::isBinaryOperator(m_live.eventLog[start])) ++start;
  return std::min(start, own);
}

namespace {

// Whether `event` took `before`, a state with an operator pending, to `after`
// with an operator still pending and nothing else changed but the operator an
// operator key chose.
bool keepsOperatorPending(const TCalcState& before, TCalcState after, TCalcEvent event) {
  if (after.State != csOperator) return false;
  if (CalcEvent::isBinaryOperator(event)) after.PendingOp = before.PendingOp;
  after.LineOp = before.LineOp;
  after.EventIndex = before.EventIndex;
  return after == before;
}

}  // namespace

std::size_t Controller::operatorRunEnd(std::size_t own) const {
  const std::vector<TCalcEvent>& log = m_live.eventLog;
  if (own >= log.size() || !CalcEvent::isBinaryOperator(log[own])) return own + 1;
  LogPosition position = stateAfter(own + 1);
  std::size_t end = own + 1;
  if (position.state.State != csOperator) return end;
  EngineContext context{m_live.engine.regional, m_live.engine.fixFloat,
                        std::move(position.lastErrorText)};
  TCalcState state = position.state;
  for (std::size_t k = own + 1; k < log.size(); ++k) {
    TCalcState next = state;
    LineCapture capture(position.lines, -1);
    const MachineResult result = Machine(log[k], next, capture, k, LineSelection::Keep, context);
    if (result.failed || capture.count() != position.lines ||
        !keepsOperatorPending(state, next, log[k]))
      break;
    if (CalcEvent::isBinaryOperator(log[k])) end = k + 1;
    state = std::move(next);
  }
  return end;
}

bool Controller::takeLineStart(int index, std::size_t cutPoint) {
  LogPosition start = stateAfter(cutPoint);
  // The events before the cut must make exactly the lines above the edited one.
  if (start.lines != index) return false;
  m_live.editLine = index;
  m_live.undoState.Assign(start.state);
  m_live.undoErrorText = std::move(start.lastErrorText);
  m_live.undoNotes = m_tape.notesFrom(index);
  m_live.cutPoint = int(cutPoint);
  return true;
}

void Controller::deleteLine() {
  if (!isActionEnabled(ActionId::acTpDelLine)) return;
  const int index = *editableHighlightedLine();
  const std::size_t start = numberStart(index);
  // The line's operator run leaves the log with its number, and so do
  // operators right after the line's own event.
  std::size_t end = operatorRunEnd(std::size_t(std::int64_t(m_tape.line(index).EventIndex) + 1));
  while (end < m_live.eventLog.size() && CalcEvent::isBinaryOperator(m_live.eventLog[end])) ++end;
  if (end > m_live.eventLog.size() || !takeLineStart(index, start)) return;
  const std::vector<TCalcEvent> rest(m_live.eventLog.begin() + std::ptrdiff_t(end),
                                     m_live.eventLog.end());
  CutLog(int(start));
  m_live.calcState.Assign(m_live.undoState);
  TrimTape();
  m_live.engine.lastErrorText = m_live.undoErrorText;
  if (!replayEvents(rest, ReplayErrors::Stop)) {
    undoFailedChange();
    UpdateLed();
    return;
  }
  // The deleted line's note goes with it; the lines below move up by one.
  TapeNotes below(m_live.undoNotes.upper_bound(index), m_live.undoNotes.end());
  restoreNotes(below, -1);
  ShowActiveOperator(m_live.calcState.PendingOp);
  UpdateLed();
}

void Controller::beginInsertLine() {
  if (!isActionEnabled(ActionId::acTpInsLine)) return;
  const int index = *editableHighlightedLine();
  if (!takeLineStart(index, numberStart(index))) return;
  CutLog(m_live.cutPoint);
  // The display waits for a new number: it shows the entry a clear entry starts,
  // which is logged only if the first key typed needs it (typeInsertedKey).
  m_live.calcState.Assign(m_live.undoState);
  m_live.engine.lastErrorText = m_live.undoErrorText;
  LineCapture noLines(0, -1);
  Machine(CalcEvent::ClearEntry, m_live.calcState, noLines, m_live.eventLog.size(),
          LineSelection::Keep, m_live.engine);
  m_live.insertEntryStarted = false;
  setDisplay(DisplaySource::State);
  UpdateMemoryIndicator();
  ShowActiveOperator(m_live.calcState.PendingOp);
  UpdateLed();
  // The mode holds before the view hears of it: it asks for modeInstruction().
  m_live.insertLineMode = true;
  m_view.setCaption(windowCaption());
  m_live.displayColor = Colors::Aqua;
  setDisplayColor(m_live.displayColor);
  m_view.setTapeEnabled(false);
}

void Controller::startInsertedEntry(std::optional<TCalcEvent> firstKey) {
  m_live.insertEntryStarted = true;
  m_live.calcState.Assign(m_live.undoState);
  m_live.engine.lastErrorText = m_live.undoErrorText;
  // A digit or a decimal point starts a new number by itself after an operator,
  // a total, a computed value or an error, and on a clear entry: the clear entry
  // would change nothing there and stays out of the log. Any other first key
  // (the sign key on a total changes the total) and an operator pressed at once
  // need it.
  const bool startsByItself =
      firstKey && (CalcEvent::isDigit(*firstKey) || *firstKey == CalcEvent::DecimalPoint) &&
      (!isTypingState(m_live.undoState.State) ||
       (m_live.undoState.State == csEntry && m_live.undoState.Text == "0"));
  if (!startsByItself) ProcessEvent(CalcEvent::ClearEntry, Input::Fed);
}

void Controller::typeInsertedKey(TCalcEvent event) {
  if (!m_live.insertLineMode) return;
  if (!m_live.insertEntryStarted) startInsertedEntry(event);
  ProcessEvent(event, Input::Interactive);
}

void Controller::acceptInsertLine(TCalcEvent op) {
  if (!m_live.insertLineMode || !CalcEvent::isBinaryOperator(op)) return;
  if (!m_live.insertEntryStarted) startInsertedEntry(std::nullopt);
  leaveEditMode();
  TrimTape();
  // The new line, made by its operator as a key would make it.
  const MachineResult result = Machine(op, m_live.calcState, m_tape, m_live.eventLog.size(),
                                       LineSelection::Keep, m_live.engine);
  if (!result.refused || m_live.calcState.State == csError) logEvent(op);
  const int inserted = m_tape.count() - m_live.editLine;
  if (result.failed || !ReplayTail(ReplayErrors::Stop)) {
    undoFailedChange();
    UpdateLed();
    return;
  }
  restoreNotes(m_live.undoNotes, inserted);
  ShowActiveOperator(m_live.calcState.PendingOp);
  UpdateLed();
}

void Controller::cancelInsertLine() {
  if (!m_live.insertLineMode) return;
  leaveEditMode();
  // Undo rebuilds the tape as it was and leaves nothing to undo.
  acTpUndoExecute();
  UpdateLed();
}
