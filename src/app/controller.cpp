#include "controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "convert/tconvertlist.h"
#include "engine/machine.h"

Controller::Controller(ControllerView& view, ClipboardPort& clipboard)
    : m_view(view), m_clipboard(clipboard) {}

Controller::~Controller() = default;

MainSettings Controller::settings() const {
  MainSettings s;
  s.tapeVisible = m_tapeVisible;
  s.keepTape = m_keepTape;
  s.fixFloat = m_engine.fixFloat;
  s.paste = m_pasteOptions;
  s.tapeFolder = m_dialogs.openFolder;
  return s;
}

void Controller::applySettings(const MainSettings& s) {
  m_tapeVisible = s.tapeVisible;
  m_keepTape = s.keepTape;
  m_engine.fixFloat = s.fixFloat;
  m_pasteOptions = s.paste;
  // Both tape dialogs start in the folder of the tapes.
  m_dialogs.openFolder = s.tapeFolder;
  m_dialogs.saveFolder = s.tapeFolder;
}

void Controller::acVuVisibleExecute() {
  m_tapeVisible = !m_tapeVisible;
  m_view.setTapeVisible(m_tapeVisible);
}

void Controller::TapeWindowClosed() { m_tapeVisible = false; }

void Controller::setDisplay(const std::string& text) {
  m_displayText = text;
  m_view.setDisplayText(text);
}

void Controller::setDisplayColor(Color color) { m_view.setDisplayColor(color); }

void Controller::ProcessEvent(TCalcEvent event, Input input) {
  // Any new event outside a change ends the possibility to undo, and with it
  // the kept log's reach into CutTail.
  if (!m_changeNumberMode && !m_changeOperatorMode && !m_cutTail.empty()) {
    m_cutTail.clear();
    ++m_logRevision;
  }
  const int pendingBefore = m_calcState.PendingOp;

  m_lastResult = Machine(
      event, m_calcState, m_tape, m_eventLog.size(),
      input == Input::Interactive ? LineSelection::SelectNew : LineSelection::Keep, m_engine);
  const MachineResult& result = m_lastResult;
  setDisplay(result.display);

  bool refused = result.refused;
  if (m_calcState.State == csError) {
    // Every event of the error state is recorded, so a replay meets the same error.
    setDisplayColor(Colors::Red);
    refused = false;
  } else {
    setDisplayColor(m_displayColor);
  }
  UpdateMemoryIndicator();
  if (refused) {
    setDisplayColor(Colors::Red);
    m_view.startFlashTimer();
  } else {
    m_eventLog.push_back(event);
    ++m_logRevision;
  }
  m_view.releaseKeyFocus();
  if (m_calcState.PendingOp != pendingBefore) ShowActiveOperator(m_calcState.PendingOp);
  UpdateLed();
}

bool Controller::PressKey(TCalcEvent event) {
  if (const auto action = actionForEvent(event)) return RunKeyAction(*action);
  // Codes without a key are the engine's affair, but no edit accepts them.
  if (m_changeNumberMode || m_changeOperatorMode) return false;
  ProcessEvent(event, Input::Interactive);
  return true;
}

void Controller::FlashTimerFired() { setDisplayColor(m_displayColor); }

void Controller::UpdateLed() {
  const bool editable = isTypingState(m_calcState.State);
  if (editable == m_ledEditable) return;
  m_ledEditable = editable;
  m_view.setLed(editable);
}

void Controller::UpdateMemoryIndicator() {
  const EngineContext& format = m_engine;
  // The sign is compared too, so that 0 and -0 never hide a change.
  const Extended memory = m_calcState.Memory;
  if (m_shownMemory && m_shownMemory->memory == memory &&
      std::signbit(m_shownMemory->memory) == std::signbit(memory) &&
      m_shownMemory->fixFloat == format.fixFloat && m_shownMemory->regional == format.regional)
    return;
  m_shownMemory = ShownMemory{m_calcState.Memory, format.fixFloat, format.regional};
  if (m_calcState.Memory != 0) {
    m_view.setMemoryIndicator(true,
                              "Memory = " + FormatValue(m_calcState.Memory, m_engine) + "|MEMORY");
  } else {
    m_view.setMemoryIndicator(false, "Memory empty|MEMORY");
  }
}

void Controller::ShowActiveOperator(TCalcEvent code) { m_view.showActiveOperator(code); }

void Controller::acFixFloatExecute(DisplayMode mode) {
  m_engine.fixFloat = mode;
  m_view.repaintTape();
  setDisplay(FormatValue(m_calcState.Value, m_engine));
  UpdateMemoryIndicator();
}

void Controller::setRegionalSettings(const RegionalSettings& regional) {
  m_engine.regional = regional;
}

void Controller::selectLast() { m_tape.SelectLast(); }

void Controller::feed(const std::vector<TCalcEvent>& events, Input input) {
  // A large paste or file sizes the log once instead of leaving it with up to
  // twice the room it needs; small feeds keep the vector's geometric growth.
  const std::size_t needed = m_eventLog.size() + events.size();
  if (needed > m_eventLog.capacity())
    m_eventLog.reserve(std::max(needed, m_eventLog.capacity() + m_eventLog.capacity() / 2));
  for (TCalcEvent event : events) ProcessEvent(event, input);
}

std::string Controller::EventDump() const {
  std::string text;
  const int lines = m_tape.Count();
  int cursor = 0;
  char buffer[64];
  for (std::size_t k = 0; k < m_eventLog.size(); ++k) {
    const int index = int(k);
    // Lines of events before this one (the first event's lines have -1) are passed.
    while (cursor < lines && m_tape.Line(cursor).EventIndex < index) ++cursor;
    const unsigned code = static_cast<unsigned>(m_eventLog[k]);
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
