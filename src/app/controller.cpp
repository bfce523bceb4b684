#include "controller.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/machine.h"
#include "engine/numberformat.h"

Controller::Controller(ControllerView& view, ClipboardPort& clipboard)
    : m_view(view), m_clipboard(clipboard) {}

void Controller::setDisplay(const std::string& text) {
  m_displayText = text;
  m_view.setDisplayText(text);
}

void Controller::setDisplayColor(Color color) { m_view.setDisplayColor(color); }

void Controller::ProcessEvent(TCalcEvent event, Input input) {
  // Any new event outside a change ends the possibility to undo.
  if (!ChangeNumberMode && !ChangeOperatorMode) CutTail.clear();
  const int pendingBefore = CalcState.PendingOp;

  m_lastResult = Machine(event, CalcState, m_tape, EventLog.size(),
                         input == Input::Interactive ? LineSelection::SelectNew : LineSelection::Keep);
  const MachineResult& result = m_lastResult;
  setDisplay(result.display);

  bool refused = result.refused;
  if (CalcState.State == csError) {
    // Every event of the error state is recorded, so a replay meets the same error.
    setDisplayColor(Colors::Red);
    refused = false;
  } else {
    setDisplayColor(DisplayColor);
  }
  UpdateMemoryIndicator();
  if (refused) {
    setDisplayColor(Colors::Red);
    m_view.startFlashTimer();
  } else {
    EventLog.push_back(event);
  }
  m_view.releaseKeyFocus();
  if (CalcState.PendingOp != pendingBefore) ShowActiveOperator(CalcState.PendingOp);
  UpdateLed();
}

bool Controller::PressKey(TCalcEvent event) {
  if (const auto action = ActionForEvent(event)) return RunKeyAction(*action);
  // Codes without a key are the engine's affair, but no edit accepts them.
  if (ChangeNumberMode || ChangeOperatorMode) return false;
  ProcessEvent(event, Input::Interactive);
  return true;
}

void Controller::FlashTimerFired() { setDisplayColor(DisplayColor); }

void Controller::UpdateLed() {
  const bool editable = isTypingState(CalcState.State);
  if (editable == LedEditable) return;
  LedEditable = editable;
  m_view.setLed(editable);
}

void Controller::UpdateMemoryIndicator() {
  const FormatSettings& format = ActiveFormat();
  // The sign is compared too, so that 0 and -0 never hide a change.
  const Extended memory = CalcState.Memory;
  if (m_shownMemory && m_shownMemory->memory == memory &&
      std::signbit(m_shownMemory->memory) == std::signbit(memory) &&
      m_shownMemory->fixFloat == format.fixFloat && m_shownMemory->regional == format.regional)
    return;
  m_shownMemory = ShownMemory{CalcState.Memory, format.fixFloat, format.regional};
  if (CalcState.Memory != 0) {
    m_view.setMemoryIndicator(true, "Memory = " + FormatValue(CalcState.Memory) + "|MEMORY");
  } else {
    m_view.setMemoryIndicator(false, "Memory empty|MEMORY");
  }
}

void Controller::ShowActiveOperator(int code) { m_view.showActiveOperator(code); }

int Controller::FixFloat() const { return ActiveFormat().fixFloat; }

void Controller::acFixFloatExecute(int mode) {
  ActiveFormat().fixFloat = mode;
  m_view.repaintTape();
  setDisplay(FormatValue(CalcState.Value));
  UpdateMemoryIndicator();
}

void Controller::selectLast() { m_tape.SelectLast(); }

void Controller::feed(const std::vector<TCalcEvent>& events, Input input) {
  // A large paste or file sizes the log once instead of leaving it with up to
  // twice the room it needs; small feeds keep the vector's geometric growth.
  const std::size_t needed = EventLog.size() + events.size();
  if (needed > EventLog.capacity())
    EventLog.reserve(std::max(needed, EventLog.capacity() + EventLog.capacity() / 2));
  for (TCalcEvent event : events) ProcessEvent(event, input);
}

std::string Controller::EventDump() const {
  std::string text;
  const int lines = m_tape.Count();
  int cursor = 0;
  char buffer[64];
  for (std::size_t k = 0; k < EventLog.size(); ++k) {
    const int index = int(k);
    // Lines of events before this one (the first event's lines have -1) are passed.
    while (cursor < lines && m_tape.Line(cursor).EventIndex < index) ++cursor;
    const unsigned code = static_cast<unsigned>(EventLog[k]);
    if (cursor < lines && m_tape.Line(cursor).EventIndex == index) {
      std::snprintf(buffer, sizeof buffer, "#%.02d %.02X - Tape %d\r\n", index, code, cursor);
      // A total or error line shares its EventIndex with the line above it.
      while (cursor < lines && m_tape.Line(cursor).EventIndex == index) ++cursor;
    } else {
      std::snprintf(buffer, sizeof buffer, "#%.02d %.02X\r\n", index, code);
    }
    text += buffer;
  }
  return text;
}
