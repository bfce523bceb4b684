// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/linecapture.h"
#include "convert/tconvertlist.h"
#include "engine/machine.h"

Controller::Controller(ControllerView& view, ClipboardPort& clipboard)
    : m_view(view), m_clipboard(clipboard) {}

Controller::~Controller() = default;

MainSettings Controller::settings() const {
  MainSettings s;
  s.tapeVisible = m_tapeVisible;
  s.keepTape = m_keepTape;
  s.fixFloat = m_live.engine.fixFloat;
  s.paste = m_pasteOptions;
  s.tapeFolder = m_dialogs.openFolder;
  return s;
}

void Controller::applySettings(const MainSettings& s) {
  m_tapeVisible = s.tapeVisible;
  m_keepTape = s.keepTape;
  markFormatChange(s.fixFloat);
  m_live.engine.fixFloat = s.fixFloat;
  ++m_formatRevision;
  m_pasteOptions = s.paste;
  // Both tape dialogs start in the folder of the tapes.
  m_dialogs.openFolder = s.tapeFolder;
  m_dialogs.saveFolder = s.tapeFolder;
}

void Controller::acVuVisibleExecute() {
  m_tapeVisible = !m_tapeVisible;
  m_view.setTapeVisible(m_tapeVisible);
}

void Controller::acOptKeepTapeExecute() {
  m_keepTape = !m_keepTape;
  m_view.keepTapeChanged(m_keepTape);
}

void Controller::tapeWindowClosed() { m_tapeVisible = false; }

void Controller::modalDialogClosed(ModalDialog /*dialog*/) {
  // Every dialog alike, however it closed: no key that follows is swallowed,
  // only the strays of a key still held since it closed the dialog.
  m_keyFilter.dialogClosed();
}

bool Controller::tapeLinePressed(int row, TapeGesture gesture) {
  return pressTapeLine(m_tape, row, gesture);
}

std::string Controller::displayText() const {
  switch (m_live.displaySource) {
    case DisplaySource::State:
      return m_live.calcState.displayText(m_live.engine);
    case DisplaySource::Value:
      return FormatValue(m_live.calcState.Value, m_live.engine);
    case DisplaySource::Message:
      return m_live.displayMessage;
  }
  return {};
}

void Controller::setDisplay(DisplaySource source) {
  m_live.displaySource = source;
  m_view.displayChanged(*this);
}

void Controller::setDisplayFromResult(const MachineResult& result) {
  if (result.failed) m_live.displayMessage = result.message;
  setDisplay(result.failed ? DisplaySource::Message : DisplaySource::State);
}

void Controller::setDisplayColor(Color color) { m_view.setDisplayColor(color); }

void Controller::ProcessEvent(TCalcEvent event, Input input) {
  const int pendingBefore = m_live.calcState.PendingOp;
  showStep(step(event, input), pendingBefore);
}

bool Controller::step(TCalcEvent event, Input input) {
  // Any new event outside a change ends the possibility to undo, and with it
  // the kept log's reach into CutTail.
  if (!isEditing() && !m_live.cutTail.empty()) {
    m_live.cutTail.clear();
    m_live.undoNotes.clear();
    ++m_logRevision;
  }
  m_live.lastResult = Machine(
      event, m_live.calcState, m_tape, m_live.eventLog.size(),
      input == Input::Interactive ? LineSelection::SelectNew : LineSelection::Keep, m_live.engine);
  // Every event of the error state is recorded, so a replay meets the same error.
  const bool refused = m_live.lastResult.refused && m_live.calcState.State != csError;
  if (!refused) logEvent(event);
  return refused;
}

void Controller::logEvent(TCalcEvent event) {
  m_live.eventLog.push_back(event);
  ++m_logRevision;
  // During a change the tape still holds the lines behind the cut log: no
  // checkpoint could tell its line count then.
  if (m_live.eventLog.size() % kCheckpointEvents == 0 && !isEditing())
    m_live.checkpoints.push_back(
        {m_live.eventLog.size(), m_tape.count(), m_live.calcState, m_live.engine.lastErrorText});
}

void Controller::dropCheckpoints() {
  const std::size_t size = m_live.eventLog.size();
  while (!m_live.checkpoints.empty() && m_live.checkpoints.back().logSize > size)
    m_live.checkpoints.pop_back();
  // The events cut off ran in the format of the first mark past the cut, the
  // last kept ones too; the events logged from now on run in today's.
  auto& marks = m_live.formatMarks;
  const auto past = std::find_if(marks.begin(), marks.end(),
                                 [size](const FormatMark& mark) { return mark.logSize > size; });
  if (past == marks.end()) return;
  const DisplayMode mode = past->mode;
  marks.erase(past, marks.end());
  if (size > (marks.empty() ? 0 : marks.back().logSize)) marks.push_back({size, mode});
}

void Controller::markFormatChange(DisplayMode mode) {
  const std::size_t size = m_live.eventLog.size();
  auto& marks = m_live.formatMarks;
  if (mode == m_live.engine.fixFloat || size == 0) return;
  if (marks.empty() || marks.back().logSize < size) marks.push_back({size, m_live.engine.fixFloat});
}

TCalcState Controller::lineState(int index) const {
  const TapeLine& line = m_tape.line(index);
  // The line was emitted by the event that followed EventIndex + 1 logged ones.
  const std::size_t event = std::size_t(std::int64_t(line.EventIndex) + 1);
  TCalcState state;
  EngineContext context{m_live.engine.regional, m_live.engine.fixFloat, {}};
  FormatFollower format(m_live.formatMarks, m_live.engine.fixFloat);
  std::size_t from = 0;
  int lines = 0;
  for (auto it = m_live.checkpoints.rbegin(); it != m_live.checkpoints.rend(); ++it) {
    if (it->logSize <= event && it->lineCount <= index) {
      state = it->state;
      context.lastErrorText = it->lastErrorText;
      from = it->logSize;
      lines = it->lineCount;
      break;
    }
  }
  LineCapture capture(lines, index);
  for (std::size_t k = from; k < m_live.eventLog.size() && k <= event && !capture.done(); ++k) {
    context.fixFloat = format.at(k);
    Machine(m_live.eventLog[k], state, capture, k, LineSelection::Keep, context);
  }
  TCalcState snapshot = capture.line();
  // The operator may have been replaced since, while the line was the last one.
  snapshot.LineOp = line.LineOp;
  return snapshot;
}

void Controller::showStep(bool flash, int pendingBefore) {
  setDisplayFromResult(m_live.lastResult);
  setDisplayColor(m_live.calcState.State == csError ? Colors::Red : m_live.displayColor);
  UpdateMemoryIndicator();
  if (flash) {
    setDisplayColor(Colors::Red);
    m_view.startFlashTimer();
  }
  m_view.releaseKeyFocus();
  if (m_live.calcState.PendingOp != pendingBefore) ShowActiveOperator(m_live.calcState.PendingOp);
  UpdateLed();
}

bool Controller::pressKey(TCalcEvent event) {
  if (const auto action = actionForEvent(event)) return runKeyAction(*action);
  // Codes without a key are the engine's affair, but no edit accepts them.
  if (isEditing()) return false;
  ProcessEvent(event, Input::Interactive);
  return true;
}

void Controller::pressKeys(std::span<const TCalcEvent> events,
                           const std::function<void(TCalcEvent event, bool ran)>& pressed) {
  // Whether keys ran that are not shown yet, and the operator shown before the
  // first of them.
  bool waiting = false;
  int pendingBefore = CalcEvent::NoOperator;
  bool flash = false;
  const auto showWaiting = [&] {
    if (std::exchange(waiting, false)) showStep(flash, pendingBefore);
  };
  for (const TCalcEvent event : events) {
    // Outside the editing modes every key is enabled and is its event, typed
    // (runKeyAction); a key never starts an editing mode.
    if (isEditing()) {
      showWaiting();
      pressed(event, pressKey(event));
      continue;
    }
    if (!std::exchange(waiting, true)) pendingBefore = m_live.calcState.PendingOp;
    flash = step(event, Input::Interactive);
    pressed(event, true);
  }
  showWaiting();
}

void Controller::flashTimerFired() { setDisplayColor(m_live.displayColor); }

void Controller::UpdateLed() {
  const bool editable = isTypingState(m_live.calcState.State);
  if (editable == m_ledEditable) return;
  m_ledEditable = editable;
  m_view.setLed(editable);
}

void Controller::UpdateMemoryIndicator() {
  // The sign is compared too, so that 0 and -0 never hide a change.
  const Extended memory = m_live.calcState.Memory;
  if (m_shownMemory && m_shownMemory->memory == memory &&
      std::signbit(m_shownMemory->memory) == std::signbit(memory) &&
      m_shownMemory->formatRevision == m_formatRevision)
    return;
  m_shownMemory = ShownMemory{m_live.calcState.Memory, m_formatRevision};
  // The status bar says what the tooltip says.
  const bool enabled = m_live.calcState.Memory != 0;
  const std::string hint =
      enabled ? "Memory = " + FormatValue(m_live.calcState.Memory, m_live.engine) : "Memory empty";
  m_view.setMemoryIndicator(enabled, {hint, hint});
}

void Controller::ShowActiveOperator(TCalcEvent code) { m_view.showActiveOperator(code); }

void Controller::acFixFloatExecute(DisplayMode mode) {
  markFormatChange(mode);
  m_live.engine.fixFloat = mode;
  ++m_formatRevision;
  m_view.repaintTape();
  setDisplay(DisplaySource::Value);
  UpdateMemoryIndicator();
}

void Controller::setRegionalSettings(const RegionalSettings& regional) {
  m_live.engine.regional = regional;
  ++m_formatRevision;
}

void Controller::selectLast() { m_tape.selectLast(); }

void Controller::setCurrentLine(int row) { m_tape.setCurrent(row); }

void Controller::setSelection(const std::vector<int>& rows) { m_tape.setSelection(rows); }

void Controller::clearSelection() { m_tape.clearSelection(); }

void Controller::selectLines(int first, int last) {
  std::vector<int> rows;
  for (int row = std::max(first, 0); row <= last && row < m_tape.count(); ++row)
    rows.push_back(row);
  m_tape.setSelection(rows);
  m_tape.setCurrent(first);
}

void Controller::reserveLog(std::size_t events) {
  // A large paste or file sizes the log once instead of leaving it with up to
  // twice the room it needs; small feeds keep the vector's geometric growth.
  const std::size_t needed = m_live.eventLog.size() + events;
  if (needed > m_live.eventLog.capacity())
    m_live.eventLog.reserve(
        std::max(needed, m_live.eventLog.capacity() + m_live.eventLog.capacity() / 2));
}

void Controller::feed(const std::vector<TCalcEvent>& events, Input input) {
  reserveLog(events.size());
  // What a person cannot see is not shown event by event: the display, its
  // colour, the memory and the LED show what the last event left, once.
  if (events.empty()) return;
  const int pendingBefore = m_live.calcState.PendingOp;
  bool flash = false;
  for (TCalcEvent event : events) flash = step(event, input);
  showStep(flash, pendingBefore);
}

std::string Controller::eventDump() const {
  std::string text;
  const int lines = m_tape.count();
  int cursor = 0;
  char buffer[64];
  for (std::size_t k = 0; k < m_live.eventLog.size(); ++k) {
    const int index = int(k);
    // Lines of events before this one (the first event's lines have -1) are passed.
    while (cursor < lines && m_tape.line(cursor).EventIndex < index) ++cursor;
    const unsigned code = static_cast<unsigned>(m_live.eventLog[k]);
    if (cursor < lines && m_tape.line(cursor).EventIndex == index) {
      std::snprintf(buffer, sizeof buffer, "#%.02d %.02X - Tape %d\r\n", index, code, cursor);
      // A total or error line shares its EventIndex with the line above it.
      while (cursor < lines && m_tape.line(cursor).EventIndex == index) ++cursor;
    } else {
      std::snprintf(buffer, sizeof buffer, "#%.02d %.02X\r\n", index, code);
    }
    text += buffer;
  }
  return text;
}
