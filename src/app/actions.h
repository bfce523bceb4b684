// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/calcevent.h"
#include "engine/regionalsettings.h"

// Every action of the program: the thirty keypad keys, the Convert key, the
// menu commands and the tape window's own "Clear selection". Each has a fixed
// name ("acFilNew"); the desktop shell gives each QAction its name as objectName,
// and the terminal front end names actions by them.
// clang-format off
enum class ActionId : int {
  // The keypad, in event-code order.
  acDig00, acDig01, acDig02, acDig03, acDig04, acDig05, acDig06, acDig07, acDig08, acDig09,
  acBpDiv, acBpMul, acBpSub, acBpAdd, acBpPow,
  acUpRev, acUpSqt, acUpInv,
  acSamCE, acSamCA, acSamMC, acSamMS, acSamMP, acSamMM,
  acEqual, acXSciE, acXBkSp, acXPcnt, acXMemR, acXDPnt,
  // Commands.
  acFilNew, acFilOpen, acFilSave, acFilPrint, acFilExportPdf, acFilExit,
  acEdCopy, acEdPaste, acEdResult, acEdOptions,
  acConvOpt, acConvInv, acConvert,
  acVuFloat, acVu2Dec, acVu3Dec, acVu4Dec, acVuCurr, acOptKeepTape, acVuVisible, acVuFont,
  acTpDefFont, acTpRollback, acTpNum, acTpOp, acTpUndo, acTpNote, acTpDelLine, acTpInsLine,
  acHelpHelp, acHelpAbout,
  acFilExportCsv, acEdFind,
  popClearSel,
};
// clang-format on
inline constexpr int ActionCount = static_cast<int>(ActionId::popClearSel) + 1;
inline constexpr int KeypadActionCount = static_cast<int>(ActionId::acXDPnt) + 1;

// Where an action is shown, and the menus and bars laid out below. The keypad
// holds the calculator keys and the Convert key.
enum class ActionMenu {
  Keypad,
  File,
  Edit,
  Options,
  Tape,
  Help,
  TapePopup,     // the tape list's pop-up menu (pmTape)
  DisplayPopup,  // the display's pop-up menu (pmDisp)
  ConvertPopup,  // the Convert key's pop-up menu (pmCon)
  TapeToolbar,   // the tape window's toolbar (tbMain)
};

// Actions of one check group show a check mark that the controller reports.
enum class CheckGroup {
  None,
  DisplayFormat,  // the five display formats: exactly one is checked, the one of FixFloat
  TapeVisible,    // "Tape visible": checked while the tape window is shown
  KeepTape,       // "Keep tape between sessions": checked while the option is on
};

struct ActionInfo {
  ActionId id;
  std::string_view name;      // the action's name, "acFilNew"
  std::string_view category;  // "Digits", "BinOps", "mnuFile", ...
  // With '&' before the access letter: "&New tape". Keypad captions are the
  // key's face: "7", "±", "√", "←", "⇄".
  std::string_view caption;
  std::string_view shortHint;
  std::string_view longHint;  // the status-bar text; equals shortHint where there is no other
  // Key sequences in the portable text form ("Ctrl+N", "Shift+Ctrl+Up", "V"); "" unused.
  // Keypad keys have none: the key map serves them.
  std::array<std::string_view, 2> shortcuts;
  ActionMenu menu;
  CheckGroup checkGroup;
  int eventCode;   // the TCalcEvent of a keypad key; -1 otherwise (the Convert key too)
  int tag;         // the FixFloat value 0..4 of a display format, else eventCode
  int imageIndex;  // the picture in the tape toolbar's image lists, -1 none
  std::string_view accessibleName;  // the spoken name of a symbol key; "" = the caption
};

// Every action, in ActionId order.
std::span<const ActionInfo> actions();
const ActionInfo& actionInfo(ActionId id);
std::optional<ActionId> actionByName(std::string_view name);
// The keypad key that carries an event code; none for codes without a key.
std::optional<ActionId> actionForEvent(TCalcEvent event);
constexpr bool isKeypadAction(ActionId id) { return static_cast<int>(id) < KeypadActionCount; }
// Whether an action runs again while its key is held: the digits and
// Backspace; a held command shortcut (Ctrl+N, Ctrl+Delete, Ctrl+T) runs once.
constexpr bool repeatsWhileHeld(ActionId id) {
  return (id >= ActionId::acDig00 && id <= ActionId::acDig09) || id == ActionId::acXBkSp;
}

// The caption a key shows: its face from the table, but the decimal-point key
// shows the regional decimal separator ("," under de_DE), the one it types.
std::string keyCaption(ActionId id, const RegionalSettings& regional);

// The hint a key shows (its status-bar text, which screen readers read with the
// key): the action's long hint, and on the key of the pending operator
// (`pendingOperator`, CalcEvent::NoOperator for none) " - active" after it.
std::string keyHint(ActionId id, TCalcEvent pendingOperator);

// One entry of a menu, pop-up menu or toolbar: an action or a separator.
struct MenuEntry {
  bool separator;
  ActionId action;  // unused for a separator
  std::string_view
      caption;  // the entry's own caption where it differs from the action's; "" otherwise
  std::string_view itemName;  // the item's name ("popConvert", "tbNew", "Sep1"); "" none
};

// The entries of a menu, pop-up menu or toolbar, in order. For the keypad, its
// keys in ActionId order.
std::span<const MenuEntry> menuItems(ActionMenu menu);
// The menus of the menu bar, left to right.
std::span<const ActionMenu> mainMenus();
// A menu's title ("&File"); "" for pop-up menus, the toolbar and the keypad.
std::string_view menuTitle(ActionMenu menu);
// A menu's object name ("mnuFile", "pmTape", "tbMain"); "" for the keypad.
std::string_view menuName(ActionMenu menu);

// The enabled and checked state of every action at one moment. Asking for a
// value outside ActionId is a programming error and stops the program.
class ActionStateSet {
 public:
  bool enabled(ActionId id) const { return m_enabled[index(id)] != 0; }
  bool checked(ActionId id) const { return m_checked[index(id)] != 0; }
  void set(ActionId id, bool enabled, bool checked);

 private:
  static std::size_t index(ActionId id);

  std::array<std::uint8_t, ActionCount> m_enabled{};
  std::array<std::uint8_t, ActionCount> m_checked{};
};
