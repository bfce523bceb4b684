// SPDX-License-Identifier: GPL-3.0-or-later
// The enabling and check marks of every action, and the keys of the key map.
// While a number is changed only number entry and equals (the accept) work;
// while an operator is changed only the five operator keys do; while a line is
// inserted, number entry, the five operators (the accept) and clear all (the
// cancel) do. Clear all cancels each of the three changes. In every mode the commands that would
// touch the tape or the log (New, Open, Save, Copy, Paste, Convert, the tape editing commands,
// notes) wait for the change to end.
#include <cassert>

#include "app/controller.h"

bool Controller::isEventEnabled(TCalcEvent event) const {
  using namespace CalcEvent;
  if (CalcEvent::isDigit(event)) return !m_live.changeOperatorMode;
  switch (event) {
    // clang-format off
    case Exponent: case DecimalPoint: case CalcEvent::ChangeSign: case ClearEntry:
    case CalcEvent::Backspace:
      return !m_live.changeOperatorMode;
    case Equals:
      return !m_live.changeOperatorMode && !m_live.insertLineMode;
    case Divide: case Multiply: case Subtract: case Add: case Power:
      return !m_live.changeNumberMode;
    // In every mode: it cancels a change in progress.
    case CalcEvent::ClearAll:
      return true;
    // clang-format on
    default:
      return !isEditing();
  }
}

bool Controller::isActionEnabled(ActionId id) const {
  using enum ActionId;
  const bool editing = isEditing();
  const auto editableLine = [this]() -> const TapeLine* {
    const auto index = editableHighlightedLine();
    return index ? &m_tape.line(*index) : nullptr;
  };
  // clang-format off
  switch (id) {
    case acDig00: case acDig01: case acDig02: case acDig03: case acDig04:
    case acDig05: case acDig06: case acDig07: case acDig08: case acDig09:
    case acBpDiv: case acBpMul: case acBpSub: case acBpAdd: case acBpPow:
    case acUpRev: case acUpSqt: case acUpInv:
    case acSamCE: case acSamCA: case acSamMC: case acSamMS: case acSamMP: case acSamMM:
    case acEqual: case acXSciE: case acXBkSp: case acXPcnt: case acXMemR: case acXDPnt:
      return isEventEnabled(actionInfo(id).eventCode);
    case acFilNew: case acFilOpen:
      return !editing;
    case acFilSave: case acFilPrint: case acFilExportPdf: case acEdCopy:
    case acFilExportCsv: case acEdFind:
      return !editing && m_tape.count() > 0;
    case acEdPaste:
      return !editing && (m_clipboard.hasText() || m_clipboard.hasPrivate());
    case acTpRollback:
      return !editing && editableLine() != nullptr;
    case acTpNum: {
      const TapeLine* line = editing ? nullptr : editableLine();
      return line != nullptr && isTypingState(line->State);
    }
    case acTpOp: {
      const TapeLine* line = editing ? nullptr : editableLine();
      return line != nullptr && CalcEvent::isBinaryOperator(line->LineOp);
    }
    case acTpUndo:
      return !editing && !m_live.cutTail.empty();
    case acTpNote:
      return !editing && highlightedLine().has_value();
    // A typed number and its binary operator: the lines green in both columns.
    case acTpDelLine: {
      const TapeLine* line = editing ? nullptr : editableLine();
      return line != nullptr && isTypingState(line->State) &&
             CalcEvent::isBinaryOperator(line->LineOp);
    }
    case acTpInsLine: {
      const TapeLine* line = editing ? nullptr : editableLine();
      return line != nullptr && isTypingState(line->State);
    }
    // Before the conversion list was built the key counts as enabled; a list that
    // failed to load disables it for the run.
    case acConvert:
      return !editing && convListLoaded().value_or(true);
    // The dialog needs a loaded list, and only one dialog may be open.
    case acConvOpt:
      return convListLoaded().value_or(false) && !m_convFormOpen;
    // The tape list is disabled during a change, and its pop-up menu with it.
    case popClearSel:
      return !editing;
    case acFilExit: case acEdResult: case acEdOptions: case acConvInv:
    case acVuFloat: case acVu2Dec: case acVu3Dec: case acVu4Dec: case acVuCurr: case acOptKeepTape:
    case acVuVisible: case acVuFont: case acTpDefFont: case acHelpHelp: case acHelpAbout:
      return true;
  }
  // clang-format on
  actionInfo(id);  // stops the program: no such action
  return false;
}

bool Controller::isActionChecked(ActionId id) const {
  const ActionInfo& action = actionInfo(id);
  switch (action.checkGroup) {
    case CheckGroup::None:
      return false;
    case CheckGroup::DisplayFormat:
      return action.tag == int(FixFloat());
    case CheckGroup::TapeVisible:
      return m_tapeVisible;
    case CheckGroup::KeepTape:
      return m_keepTape;
  }
  return false;
}

ActionStateSet Controller::actionStates() const {
  ActionStateSet states;
  for (const ActionInfo& action : actions())
    states.set(action.id, isActionEnabled(action.id), isActionChecked(action.id));
  return states;
}

Controller::KeyRun Controller::runMappedKey(int virtualKey, ActionId id) {
  if (skipsKey(virtualKey)) return KeyRun::Skipped;
  return runKeyAction(id) ? KeyRun::Ran : KeyRun::Disabled;
}

bool Controller::runKeyAction(ActionId id) {
  const ActionInfo& action = actionInfo(id);
  assert((isKeypadAction(id) || id == ActionId::acConvert) && "a menu command is no key");
  if (!isKeypadAction(id) && id != ActionId::acConvert) return false;
  if (!isActionEnabled(id)) return false;
  if (id == ActionId::acConvert) {
    acConvertExecute();
  } else if (m_live.changeNumberMode && id == ActionId::acEqual) {
    acEqualExecute();
  } else if (m_live.changeOperatorMode && CalcEvent::isBinaryOperator(action.eventCode)) {
    acBpChgExecute(action.eventCode);
  } else if (m_live.insertLineMode && CalcEvent::isBinaryOperator(action.eventCode)) {
    acceptInsertLine(action.eventCode);
  } else if (m_live.insertLineMode && id == ActionId::acSamCA) {
    cancelInsertLine();
  } else if ((m_live.changeNumberMode || m_live.changeOperatorMode) && id == ActionId::acSamCA) {
    cancelChange();
  } else if (m_live.insertLineMode) {
    typeInsertedKey(action.eventCode);
  } else {
    ProcessEvent(action.eventCode, Input::Interactive);
  }
  return true;
}
