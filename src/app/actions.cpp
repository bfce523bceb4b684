// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {

using enum ActionId;
using Shortcuts = std::array<std::string_view, 2>;

// A keypad key: its hint serves as short and long hint unless a long one is given.
constexpr ActionInfo key(ActionId id, std::string_view name, std::string_view category,
                         std::string_view caption, std::string_view hint, TCalcEvent event,
                         std::string_view accessibleName = "", std::string_view longHint = "") {
  // Fields follow ActionInfo order. The event fills both the event code and the tag, so a key's
  // tag equals its code; keys get no shortcuts, the Keypad menu, no check group and image index
  // -1.
  return {id,
          name,
          category,
          caption,
          hint,
          longHint.empty() ? hint : longHint,
          Shortcuts{},
          ActionMenu::Keypad,
          CheckGroup::None,
          event,
          event,
          -1,
          accessibleName};
}

// A command: no event code; the long hint is the short one where none is given.
struct Command {
  // Only the first five fields are required; the rest take their defaults, so a row can stop after
  // the shortcuts or the menu.
  ActionId id;
  std::string_view name;
  std::string_view category;
  std::string_view caption;
  std::string_view shortHint;
  // Empty means command() copies the short hint here.
  std::string_view longHint = "";
  Shortcuts shortcuts = {};
  ActionMenu menu = ActionMenu::Keypad;
  CheckGroup checkGroup = CheckGroup::None;
  // For the DisplayFormat group the tag is the format's position, 0 to 4; other commands keep -1.
  int tag = -1;
  // -1 for no image; the tape commands and New tape give 0 to 5.
  int imageIndex = -1;
  // Only acConvert sets this, giving "Convert" to a button whose caption is a single symbol.
  std::string_view accessibleName = "";
};

// Every command gets event code -1, which actionForEvent never maps, so no command is reached
// through a calculator event.
constexpr ActionInfo command(const Command& c) {
  return {c.id,
          c.name,
          c.category,
          c.caption,
          c.shortHint,
          c.longHint.empty() ? c.shortHint : c.longHint,
          c.shortcuts,
          c.menu,
          c.checkGroup,
          -1,
          c.tag,
          c.imageIndex,
          c.accessibleName};
}

// Rows are indexed by ActionId. Keys come first, with event codes grouped by tens (digits 0 to 9,
// binary operators 10 to 14, unary 20 to 22, state-free 30 to 35, equal 40, others 43 and 50 to
// 53), all below the 64 that actionForEvent's table holds.
constexpr std::array<ActionInfo, ActionCount> kActions{{
    key(acDig00, "acDig00", "Digits", "0", "0", 0),
    key(acDig01, "acDig01", "Digits", "1", "1", 1),
    key(acDig02, "acDig02", "Digits", "2", "2", 2),
    key(acDig03, "acDig03", "Digits", "3", "3", 3),
    key(acDig04, "acDig04", "Digits", "4", "4", 4),
    key(acDig05, "acDig05", "Digits", "5", "5", 5),
    key(acDig06, "acDig06", "Digits", "6", "6", 6),
    key(acDig07, "acDig07", "Digits", "7", "7", 7),
    key(acDig08, "acDig08", "Digits", "8", "8", 8),
    key(acDig09, "acDig09", "Digits", "9", "9", 9),
    key(acBpDiv, "acBpDiv", "BinOps", "/", "Divide", 10, "Divide"),
    key(acBpMul, "acBpMul", "BinOps", "*", "Multiply", 11, "Multiply"),
    key(acBpSub, "acBpSub", "BinOps", "-", "Subtract", 12, "Subtract"),
    key(acBpAdd, "acBpAdd", "BinOps", "+", "Add", 13, "Add"),
    key(acBpPow, "acBpPow", "BinOps", "^", "Power", 14, "Power"),
    key(acUpRev, "acUpRev", "UnOps", "\u00B1", "Plus/minus toggle (F9)", 20, "Plus/minus"),
    key(acUpSqt, "acUpSqt", "UnOps", "\u221A", "Square root (@ or F2)", 21, "Square root"),
    key(acUpInv, "acUpInv", "UnOps", "1/x", "Reciprocal (r or F3)", 22, "Reciprocal"),
    key(acSamCE, "acSamCE", "StateFree", "CE", "Clear entry (Delete)", 30, "Clear entry"),
    key(acSamCA, "acSamCA", "StateFree", "C", "Clear all (Esc or C)", 31, "Clear all",
        "Clear all pending operations; not memory (Esc or C)"),
    key(acSamMC, "acSamMC", "StateFree", "MC", "Memory clear (Ctrl+L or F4)", 32),
    key(acSamMS, "acSamMS", "StateFree", "MS", "Store in memory (Ctrl+M or F6)", 33),
    key(acSamMP, "acSamMP", "StateFree", "M+", "Add to memory (Ctrl+P or F7)", 34),
    key(acSamMM, "acSamMM", "StateFree", "M-", "Subtract from memory (F8)", 35),
    key(acEqual, "acEqual", "Equal", "=", "Equal (= or Enter)", 40, "Equals"),
    key(acXSciE, "acXSciE", "Other", "E", "Exponent (for scientific notation)", 43, "Exponent"),
    key(acXBkSp, "acXBkSp", "Other", "\u2190", "Backspace", 50, "Backspace"),
    key(acXPcnt, "acXPcnt", "Other", "%", "Percent", 51, "Percent"),
    key(acXMemR, "acXMemR", "Other", "MR", "Memory recall (Ctrl+R or F5)", 52),
    key(acXDPnt, "acXDPnt", "Other", ".", "Decimal point (. or ,)", 53, "Decimal point"),

    command({acFilNew,
             "acFilNew",
             "mnuFile",
             "&New tape",
             "New tape",
             "Clear calculation and memory and start a new tape (Ctrl+N)",
             {"Ctrl+N"},
             ActionMenu::File,
             CheckGroup::None,
             -1,
             3}),
    command({acFilOpen,
             "acFilOpen",
             "mnuFile",
             "&Open saved tape...",
             "Open a stored tape file",
             "",
             {"Ctrl+O"},
             ActionMenu::File}),
    command({acFilSave,
             "acFilSave",
             "mnuFile",
             "&Save tape...",
             "Save tape to tape file or text file (Ctrl+S)",
             "",
             {"Ctrl+S"},
             ActionMenu::File}),
    command({acFilPrint,
             "acFilPrint",
             "mnuFile",
             "&Print tape...",
             "Print tape",
             "Print the tape, or the selected lines (Shift+Ctrl+P)",
             {"Shift+Ctrl+P"},
             ActionMenu::File}),
    command({acFilExportPdf,
             "acFilExportPdf",
             "mnuFile",
             "Export as P&DF...",
             "Export as PDF",
             "Save the tape as a PDF document",
             {},
             ActionMenu::File}),
    command({acFilExit,
             "acFilExit",
             "mnuFile",
             "E&xit",
             "Exit the program",
             "",
             {"Ctrl+F4", "Ctrl+Q"},
             ActionMenu::File}),
    command({acEdCopy,
             "acEdCopy",
             "mnuEdit",
             "&Copy",
             "Copy tape selection to clipboard",
             "",
             {"Ctrl+C"},
             ActionMenu::Edit}),
    command({acEdPaste,
             "acEdPaste",
             "mnuEdit",
             "&Paste",
             "Paste numbers from clipboard",
             "",
             {"Ctrl+V"},
             ActionMenu::Edit}),
    command({acEdResult,
             "acEdResult",
             "mnuEdit",
             "Copy &result",
             "Copy result to clipboard",
             "",
             {"Shift+Ctrl+C"},
             ActionMenu::Edit}),
    command({acEdOptions,
             "acEdOptions",
             "mnuEdit",
             "&Paste options...",
             "Set program options",
             "",
             {"Shift+Ctrl+V"},
             ActionMenu::Options}),
    command({acConvOpt,
             "acConvOpt",
             "Special",
             "Convert &options...",
             "Select units for conversion",
             "",
             {"Shift+Ctrl+T"},
             ActionMenu::Options}),
    command({acConvInv,
             "acConvInv",
             "Special",
             "&Invert conversion",
             "Invert conversion",
             "Swap the two units of the conversion (Shift+Ctrl+I)",
             {"Shift+Ctrl+I"},
             ActionMenu::ConvertPopup}),
    // Its hint names the current conversion; the controller gives it (convertHint).
    command({acConvert,
             "acConvert",
             "Special",
             "\u21C4",
             "",
             "",
             {"Ctrl+T"},
             ActionMenu::Keypad,
             CheckGroup::None,
             -1,
             -1,
             "Convert"}),
    command({acVuFloat,
             "acVuFloat",
             "mnuView",
             "&Floating point",
             "Display and tape use floating-point format",
             "",
             {},
             ActionMenu::Options,
             CheckGroup::DisplayFormat,
             0}),
    command({acVu2Dec,
             "acVu2Dec",
             "mnuView",
             "Fixed - rounded to &2 decimals",
             "Display and tape use fixed-point format with 2 decimals",
             "",
             {},
             ActionMenu::Options,
             CheckGroup::DisplayFormat,
             1}),
    command({acVu3Dec,
             "acVu3Dec",
             "mnuView",
             "Fixed - rounded to &3 decimals",
             "Display and tape use fixed-point format with 3 decimals",
             "",
             {},
             ActionMenu::Options,
             CheckGroup::DisplayFormat,
             2}),
    command({acVu4Dec,
             "acVu4Dec",
             "mnuView",
             "Fixed - rounded to &4 decimals",
             "Display and tape use fixed-point format with 4 decimals",
             "",
             {},
             ActionMenu::Options,
             CheckGroup::DisplayFormat,
             3}),
    command({acVuCurr,
             "acVuCurr",
             "mnuView",
             "&Currency - rounded",
             "Display and tape use currency format",
             "",
             {},
             ActionMenu::Options,
             CheckGroup::DisplayFormat,
             4}),
    command({acOptKeepTape,
             "acOptKeepTape",
             "mnuOptions",
             "&Keep tape between sessions",
             "Keep tape between sessions",
             "Reopen the current tape at the next start",
             {},
             ActionMenu::Options,
             CheckGroup::KeepTape}),
    command({acVuVisible,
             "acVuVisible",
             "mnuView",
             "Tape &visible",
             "Toggle visible tape on/off",
             "",
             {"V", "Shift+V"},
             ActionMenu::Tape,
             CheckGroup::TapeVisible}),
    command({acVuFont,
             "acVuFont",
             "mnuView",
             "Tape &font...",
             "Set tape font",
             "",
             {},
             ActionMenu::Tape}),
    command({acTpDefFont,
             "acTpDefFont",
             "mnuTape",
             "&Default font",
             "Default font",
             "Show the tape in its standard font",
             {},
             ActionMenu::Tape}),
    command({acTpRollback,
             "acTpRollback",
             "mnuTape",
             "&Roll back tape",
             "Roll back",
             "Roll back the tape to the highlighted line",
             {"Shift+Ctrl+Up"},
             ActionMenu::Tape,
             CheckGroup::None,
             -1,
             2}),
    command({acTpNum,
             "acTpNum",
             "mnuTape",
             "Change &number",
             "Change number",
             "Change the number in the highlighted line",
             {"Shift+Ctrl+Left"},
             ActionMenu::Tape,
             CheckGroup::None,
             -1,
             0}),
    command({acTpOp,
             "acTpOp",
             "mnuTape",
             "Change &operator",
             "Change operator",
             "Change the operator in the highlighted line",
             {"Shift+Ctrl+Right"},
             ActionMenu::Tape,
             CheckGroup::None,
             -1,
             1}),
    command({acTpUndo,
             "acTpUndo",
             "mnuTape",
             "&Undo change",
             "Undo",
             "Undo last change or rollback",
             {"Ctrl+Z"},
             ActionMenu::Tape,
             CheckGroup::None,
             -1,
             4}),
    command({acTpNote,
             "acTpNote",
             "mnuTape",
             "&Note...",
             "Note",
             "Write a note beside the highlighted line",
             {"Shift+Ctrl+N"},
             ActionMenu::Tape,
             CheckGroup::None,
             -1,
             5}),
    command({acTpDelLine,
             "acTpDelLine",
             "mnuTape",
             "&Delete line",
             "Delete line",
             "Take the highlighted line's number and operator out of the tape",
             {"Ctrl+Del"},
             ActionMenu::Tape}),
    command({acTpInsLine,
             "acTpInsLine",
             "mnuTape",
             "&Insert line",
             "Insert line",
             "Insert a number and an operator before the highlighted line",
             {"Ctrl+Ins"},
             ActionMenu::Tape}),
    command({acHelpHelp,
             "acHelpHelp",
             "mnuHelp",
             "&Help topics...",
             "Invoke the Help system",
             "",
             {"F1"},
             ActionMenu::Help}),
    command({acHelpAbout,
             "acHelpAbout",
             "mnuHelp",
             "&About Numarill...",
             "Display copyright and version information",
             "",
             {},
             ActionMenu::Help}),
    command({acFilExportCsv,
             "acFilExportCsv",
             "mnuFile",
             "Export as &CSV...",
             "Export as CSV",
             "Save the tape as comma-separated values for a spreadsheet",
             {},
             ActionMenu::File}),
    command({acEdFind,
             "acEdFind",
             "mnuEdit",
             "&Find...",
             "Find",
             "Find a number, an operator or a note on the tape (Ctrl+F)",
             {"Ctrl+F"},
             ActionMenu::Edit}),
    // The tape window's own menu item; in the tape window its Ctrl+L comes before
    // the key map's memory clear.
    command({popClearSel,
             "popClearSel",
             "pmTape",
             "C&lear selection",
             "Clear selection",
             "Clear the selection of tape lines (Ctrl+L)",
             {"Ctrl+L"},
             ActionMenu::TapePopup}),
}};

// The table is indexed by ActionId: a row out of place would give one action
// another's caption.
constexpr bool inActionIdOrder() {
  // Runs at compile time through the static_assert; a short list leaves value-initialized rows
  // whose id 0 fails this check at any later index.
  for (int i = 0; i < ActionCount; ++i)
    if (static_cast<int>(kActions[std::size_t(i)].id) != i) return false;
  return true;
}
static_assert(inActionIdOrder(), "kActions must list every action in ActionId order");

// A menu entry for an action; caption and name default to empty, and a few entries set them, such
// as the convert popup's own "Conver&t" caption and object names like "tbUndo".
constexpr MenuEntry item(ActionId id, std::string_view caption = "", std::string_view name = "") {
  return {false, id, caption, name};
}
// A separator: the first field true, no caption, and acDig00 in the id field; a name is given only
// where the call passes one, as with the toolbar's "Sep1".
constexpr MenuEntry separator(std::string_view name = "") { return {true, acDig00, "", name}; }

// The keypad lists every action below KeypadActionCount in id order, so those ids must be the
// keys, then appends acConvert as the last button.
constexpr auto keypadItems() {
  std::array<MenuEntry, KeypadActionCount + 1> items{};
  for (int i = 0; i < KeypadActionCount; ++i) items[std::size_t(i)] = item(ActionId(i));
  // Index KeypadActionCount is the extra slot the array was sized for.
  items[KeypadActionCount] = item(acConvert);
  return items;
}

// Built at compile time.
constexpr auto kKeypad = keypadItems();
// Menu order is set here, not by ActionId: CSV export sits after PDF export though its id is among
// the last.
constexpr std::array kFile{item(acFilNew),   item(acFilOpen),      item(acFilSave),
                           item(acFilPrint), item(acFilExportPdf), item(acFilExportCsv),
                           separator(),      item(acFilExit)};
constexpr std::array kEdit{item(acEdCopy), item(acEdPaste), item(acEdResult), separator(),
                           item(acEdFind)};
// One action may appear in several menus; the name argument gives each such entry its own object
// name, as with mnuConvOptions here and popConvOpt in the convert popup.
constexpr std::array kOptions{item(acEdOptions), item(acConvOpt, "", "mnuConvOptions"),
                              separator(),       item(acVuFloat),
                              item(acVu2Dec),    item(acVu3Dec),
                              item(acVu4Dec),    item(acVuCurr),
                              separator(),       item(acOptKeepTape)};
// The Tape menu and the tape popup share the tape commands; the popup adds New tape, the edit
// commands and its own Clear selection.
constexpr std::array kTape{item(acVuVisible),  item(acVuFont), item(acTpDefFont), separator(),
                           item(acTpRollback), item(acTpNum),  item(acTpOp),      item(acTpDelLine),
                           item(acTpInsLine),  item(acTpNote), separator(),       item(acTpUndo)};
constexpr std::array kHelp{item(acHelpHelp), item(acHelpAbout)};
constexpr std::array kTapePopup{item(acTpRollback), item(acTpNum),
                                item(acTpOp),       item(acTpDelLine),
                                item(acTpInsLine),  item(acTpNote),
                                item(acTpUndo),     separator(),
                                item(acFilNew),     separator(),
                                item(acEdCopy),     item(acEdPaste),
                                item(acEdResult),   item(popClearSel, "", "popClearSel")};
// The display's popup offers only Copy result.
constexpr std::array kDisplayPopup{item(acEdResult)};
// The convert popup shows acConvert with a caption of its own, as that action's table caption is a
// single symbol.
constexpr std::array kConvertPopup{item(acConvOpt, "", "popConvOpt"),
                                   item(acConvInv, "", "popConvInv"),
                                   item(acConvert, "Conver&t", "popConvert")};
// New tape comes last: the window's least and first width are those of the
// buttons up to New tape, so that every button, Note too, shows at that width.
constexpr std::array kTapeToolbar{
    item(acTpRollback, "", "tbRollback"), item(acTpNum, "", "tbChangeNum"),
    item(acTpOp, "", "tbChangeOp"),       item(acTpUndo, "", "tbUndo"),
    item(acTpNote, "", "tbNote"),         separator("Sep1"),
    item(acFilNew, "", "tbNew")};
// The menu bar's order; menuTitle and menuName give these five menus titles, while the other menus
// get an empty title.
constexpr std::array kMainMenus{ActionMenu::File, ActionMenu::Edit, ActionMenu::Options,
                                ActionMenu::Tape, ActionMenu::Help};

}  // namespace

// A view of the static table, valid for the program's whole run.
std::span<const ActionInfo> actions() { return kActions; }

// Only the decimal-point key depends on regional settings: a separator of "," makes its caption
// ","; an empty one keeps "."; every other key returns its table caption.
std::string keyCaption(ActionId id, const RegionalSettings& regional) {
  if (id == acXDPnt && !regional.decimalSeparator.empty()) return regional.decimalSeparator;
  return std::string(actionInfo(id).caption);
}

// Starts from the long hint; for acBpAdd with pending operator 13 it gives "Add - active". Keys
// whose code CalcEvent::isBinaryOperator rejects never get the suffix, whatever is pending.
std::string keyHint(ActionId id, TCalcEvent pendingOperator) {
  const ActionInfo& info = actionInfo(id);
  // A key with no long hint of its own already has its short hint here, copied by key().
  std::string hint(info.longHint);
  if (CalcEvent::isBinaryOperator(info.eventCode) && info.eventCode == pendingOperator)
    hint += " - active";
  return hint;
}

// An id outside the table is reported on stderr and the program aborts, so no read goes past
// kActions.
const ActionInfo& actionInfo(ActionId id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= kActions.size()) {
    std::fprintf(stderr, "actionInfo: no action %d\n", static_cast<int>(id));
    std::abort();
  }
  return kActions[index];
}

// Linear search by the exact, case-sensitive name such as "acTpUndo"; an unknown name gives
// nullopt.
std::optional<ActionId> actionByName(std::string_view name) {
  for (const ActionInfo& action : kActions)
    if (action.name == name) return action.id;
  return std::nullopt;
}

std::optional<ActionId> actionForEvent(TCalcEvent event) {
  // Every key runs through here: a table by event code (all key codes are
  // below 64) instead of a search of the keypad's actions.
  static constexpr std::size_t kCodes = 64;
  // Built once on the first call, as a function-local static, and reused by every later call.
  static const auto keyOfCode = [] {
    std::array<int, kCodes> table;
    // Marks every code as unused before the keypad rows claim theirs.
    table.fill(-1);
    // Scans the keypad rows from last to first, so if two keys shared a code the one with the
    // lower id would be kept.
    for (int i = KeypadActionCount - 1; i >= 0; --i) {
      const TCalcEvent code = kActions[std::size_t(i)].eventCode;
      // The assert stops on an out-of-range code only while asserts are on; the test below skips
      // such a code when they are off.
      assert(code >= -1 && code < TCalcEvent(kCodes) && "a key code outside the table");
      if (code >= 0 && std::size_t(code) < kCodes) table[std::size_t(code)] = i;
    }
    return table;
  }();
  // Codes outside 0 to 63 have no key; so do codes in range that no keypad row uses, such as 15.
  if (event < 0 || std::size_t(event) >= kCodes) return std::nullopt;
  const int key = keyOfCode[std::size_t(event)];
  // -1 marks a code that no keypad row carries.
  if (key < 0) return std::nullopt;
  // For event 13 this is acBpAdd, the row whose code is 13, since a row's index is its ActionId.
  return ActionId(key);
}

// Each menu maps to its fixed list; the spans point into static arrays and stay valid for the
// whole run.
std::span<const MenuEntry> menuItems(ActionMenu menu) {
  switch (menu) {
    case ActionMenu::Keypad:
      return kKeypad;
    case ActionMenu::File:
      return kFile;
    case ActionMenu::Edit:
      return kEdit;
    case ActionMenu::Options:
      return kOptions;
    case ActionMenu::Tape:
      return kTape;
    case ActionMenu::Help:
      return kHelp;
    case ActionMenu::TapePopup:
      return kTapePopup;
    case ActionMenu::DisplayPopup:
      return kDisplayPopup;
    case ActionMenu::ConvertPopup:
      return kConvertPopup;
    case ActionMenu::TapeToolbar:
      return kTapeToolbar;
  }
  // Reached only for a value outside the enumerators, which gets an empty list.
  return {};
}

std::span<const ActionMenu> mainMenus() { return kMainMenus; }

// Only the five main menus have a title, with & marking the access key; popups, the keypad and the
// toolbar get an empty one.
std::string_view menuTitle(ActionMenu menu) {
  switch (menu) {
    case ActionMenu::File:
      return "&File";
    case ActionMenu::Edit:
      return "&Edit";
    case ActionMenu::Options:
      return "&Options";
    case ActionMenu::Tape:
      return "&Tape";
    case ActionMenu::Help:
      return "&Help";
    case ActionMenu::Keypad:
    case ActionMenu::TapePopup:
    case ActionMenu::DisplayPopup:
    case ActionMenu::ConvertPopup:
    case ActionMenu::TapeToolbar:
      return "";
  }
  return "";
}

// Object names of the menus, the keypad excepted; File's "mnuFile" is also the category of most
// File commands in kActions.
std::string_view menuName(ActionMenu menu) {
  switch (menu) {
    case ActionMenu::Keypad:
      return "";
    case ActionMenu::File:
      return "mnuFile";
    case ActionMenu::Edit:
      return "mnuEdit";
    case ActionMenu::Options:
      return "mnuOptions";
    case ActionMenu::Tape:
      return "mnuTape";
    case ActionMenu::Help:
      return "mnuHelp";
    case ActionMenu::TapePopup:
      return "pmTape";
    case ActionMenu::DisplayPopup:
      return "pmDisp";
    case ActionMenu::ConvertPopup:
      return "pmCon";
    case ActionMenu::TapeToolbar:
      return "tbMain";
  }
  return "";
}

// Checks an id before it indexes the state arrays; values outside 0 to ActionCount - 1 are
// reported and abort.
std::size_t ActionStateSet::index(ActionId id) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= std::size_t(ActionCount)) {
    // A value cast from an unchecked integer: reporting "disabled" would hide the fault.
    std::fprintf(stderr, "ActionStateSet: no action %d\n", static_cast<int>(id));
    std::abort();
  }
  return i;
}

// Both flags are written on each call and stored as 1 or 0; an invalid id aborts in index() before
// either is written.
void ActionStateSet::set(ActionId id, bool enabled, bool checked) {
  m_enabled[index(id)] = enabled ? 1 : 0;
  m_checked[index(id)] = checked ? 1 : 0;
}
