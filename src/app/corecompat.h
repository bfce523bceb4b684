/*
 * Declares the shell's action table, key map, key filter and action states. When app/actions.h can
 * be included, it pulls in that header and app/keymap.h and sets NUMARILL_CORE_ACTIONS to 1.
 * Otherwise it sets the macro to 0 and declares these types itself. Either way it then declares
 * actionStatesOf and runKeyAction against Controller, so shell code compiles the same in both
 * cases.
 */
#pragma once

// FIXME: stand-ins for the core's action table (app/actions.h), key map
// (app/keymap.h) and the controller's action states, used by the shell until
// those core units are merged. Delete this file and corecompat.cpp then.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "app/controller.h"

#if __has_include("app/actions.h")
#include "app/actions.h"
#include "app/keymap.h"
// Lets code choose at preprocessing time between the two sets of declarations.
#define NUMARILL_CORE_ACTIONS 1
#else
#define NUMARILL_CORE_ACTIONS 0

// Order matters: ActionCount comes from the last enumerator and ActionStateSet indexes its arrays
// by these values, so an id added after popClearSel would fall outside both arrays.
enum class ActionId : int {
  acDig00,
  acDig01,
  acDig02,
  acDig03,
  acDig04,
  acDig05,
  acDig06,
  acDig07,
  acDig08,
  acDig09,
  acBpDiv,
  acBpMul,
  acBpSub,
  acBpAdd,
  acBpPow,
  acUpRev,
  acUpSqt,
  acUpInv,
  acSamCE,
  acSamCA,
  acSamMC,
  acSamMS,
  acSamMP,
  acSamMM,
  acEqual,
  acXSciE,
  acXBkSp,
  acXPcnt,
  acXMemR,
  acXDPnt,
  acFilNew,
  acFilOpen,
  acFilSave,
  acFilExit,
  acEdCopy,
  acEdPaste,
  acEdResult,
  acEdOptions,
  acConvOpt,
  acConvInv,
  acConvert,
  acVuFloat,
  acVu2Dec,
  acVu3Dec,
  acVu4Dec,
  acVuCurr,
  acVuVisible,
  acVuFont,
  acTpDefFont,
  acTpRollback,
  acTpNum,
  acTpOp,
  acTpUndo,
  acHelpHelp,
  acHelpAbout,
  popClearSel
};
// popClearSel is the 56th enumerator, counting from acDig00 as 0, so this is 56.
inline constexpr int ActionCount = int(ActionId::popClearSel) + 1;
enum class ActionMenu { Keypad, File, Edit, Options, Tape, Help, TapePopup };
enum class CheckGroup { None, DisplayFormat, TapeVisible };
struct ActionInfo {
  ActionId id;
  std::string_view name;
  std::string_view category;
  std::string_view caption;
  std::string_view shortHint;
  std::string_view longHint;
  std::array<std::string_view, 2> shortcuts;
  ActionMenu menu;
  CheckGroup checkGroup;
  int eventCode;
  int tag;
  std::string_view accessibleName;
};
std::span<const ActionInfo> Actions();
const ActionInfo& Action(ActionId id);
std::optional<ActionId> ActionByName(std::string_view name);
std::optional<ActionId> ActionForEvent(TCalcEvent event);
struct MenuEntry {
  std::optional<ActionId> action;  // empty: a separator
};
std::span<const MenuEntry> MenuItems(ActionMenu menu);

enum class KeyModifiers { None, Shift, Ctrl, Other };
std::optional<ActionId> MapKey(int virtualKey, KeyModifiers modifiers);
struct KeyDownOutcome {
  bool handled;
  std::optional<ActionId> run;
};
class KeyFilter {
 public:
  KeyDownOutcome keyDown(int virtualKey, KeyModifiers modifiers, bool& skipNextKey);
  // A key-up zeroes the last key, so lastKey() reads 0 until the next handled press.
  void keyUp() { m_lastKey = 0; }
  int lastKey() const { return m_lastKey; }

 private:
  int m_lastKey = 0;
};

class ActionStateSet {
 public:
  // Indexes by the enum value without a range check, so the id must be below ActionCount.
  bool enabled(ActionId id) const { return m_enabled[std::size_t(id)]; }
  bool checked(ActionId id) const { return m_checked[std::size_t(id)]; }
  // Both arrays are value-initialised to false, so every action starts disabled and unchecked
  // until a filler writes these public arrays.
  std::array<bool, ActionCount> m_enabled{};
  std::array<bool, ActionCount> m_checked{};
};
#endif

// The controller calls of the shell that the merge will turn into members.
ActionStateSet actionStatesOf(const Controller& controller, bool tapeVisible);
bool runKeyAction(Controller& controller, ActionId id);
