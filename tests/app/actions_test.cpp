// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/actions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/keymap.h"

namespace {

using enum ActionId;
using enum KeyModifiers;

// Walks the table once by index: each row's id must equal its position, actionInfo must return
// that very row (compared by address), and the name must lead back to the id through actionByName.
// The set catches a name used by two rows.
TEST(Actions, TableIsInIdOrderAndNamesFindTheirAction) {
  ASSERT_EQ(actions().size(), std::size_t(ActionCount));
  std::set<std::string_view> names;
  for (int i = 0; i < ActionCount; ++i) {
    const ActionInfo& action = actions()[std::size_t(i)];
    EXPECT_EQ(int(action.id), i);
    EXPECT_EQ(&actionInfo(action.id), &action);
    EXPECT_EQ(actionByName(action.name), action.id) << action.name;
    EXPECT_TRUE(names.insert(action.name).second) << "twice: " << action.name;
  }
  EXPECT_EQ(actionByName("acNothing"), std::nullopt);
  // Lookup by name is exact, so the same letters in another case find nothing.
  EXPECT_EQ(actionByName("ACFILNEW"), std::nullopt) << "action names are exact";
}

// Scans from -2 to 60 so that codes below and above the used range are checked too. hasKey lists
// the codes that have a keypad key: 15 + 3 + 6 + 1 + 1 + 4 = 30. This matches "the thirty keys"
// counted in MenuLayouts.
TEST(Actions, KeypadKeysCarryTheirEventCodes) {
  for (int event = -2; event <= 60; ++event) {
    const auto action = actionForEvent(event);
    const bool hasKey = (event >= 0 && event <= 14) || (event >= 20 && event <= 22) ||
                        (event >= 30 && event <= 35) || event == 40 || event == 43 ||
                        (event >= 50 && event <= 53);
    // ASSERT stops at the first mismatch because the checks below dereference the optional.
    ASSERT_EQ(action.has_value(), hasKey) << "event " << event;
    if (!action) continue;
    // A keypad action found from an event carries that event both as eventCode and as tag, and its
    // home menu is the keypad.
    EXPECT_EQ(actionInfo(*action).eventCode, event);
    EXPECT_EQ(actionInfo(*action).tag, event);
    EXPECT_EQ(actionInfo(*action).menu, ActionMenu::Keypad);
    EXPECT_EQ(isKeypadAction(*action), true);
  }
  // This is the reverse direction: an action off the keypad has no event code, marked -1.
  for (const ActionInfo& action : actions()) {
    if (!isKeypadAction(action.id)) {
      EXPECT_EQ(action.eventCode, -1) << action.name;
    }
  }
}

TEST(Actions, SpecialRows) {
  EXPECT_EQ(actionInfo(acSamCA).shortHint, "Clear all (Esc or C)");
  EXPECT_EQ(actionInfo(acSamCA).longHint, "Clear all pending operations; not memory (Esc or C)");
  // A row without a long hint of its own falls back to the short hint as its long hint.
  EXPECT_EQ(actionInfo(acFilOpen).longHint, actionInfo(acFilOpen).shortHint)
      << "no long hint of its own";
  // Convert carries no tag, -1, although keypad keys carry their event code as the tag.
  EXPECT_EQ(actionInfo(acConvert).tag, -1);
  EXPECT_EQ(actionInfo(acConvert).shortcuts[0], "Ctrl+T");
  EXPECT_EQ(actionInfo(acVuVisible).shortcuts[0], "V");
  EXPECT_EQ(actionInfo(acVuVisible).shortcuts[1], "Shift+V");
  EXPECT_EQ(actionInfo(acVuVisible).checkGroup, CheckGroup::TapeVisible);
  EXPECT_EQ(actionInfo(acOptKeepTape).checkGroup, CheckGroup::KeepTape);
  EXPECT_EQ(actionInfo(acOptKeepTape).caption, "&Keep tape between sessions");
  EXPECT_EQ(actionInfo(acFilPrint).caption, "&Print tape...");
  EXPECT_EQ(actionInfo(acFilPrint).shortcuts[0], "Shift+Ctrl+P");
  EXPECT_EQ(actionInfo(acFilExit).shortcuts[0], "Ctrl+F4");
  EXPECT_EQ(actionInfo(acFilExit).shortcuts[1], "Ctrl+Q") << "quits as on every Linux desktop";
  EXPECT_EQ(actionInfo(acFilExportPdf).caption, "Export as P&DF...");
  EXPECT_EQ(actionInfo(acTpNote).caption, "&Note...");
  EXPECT_EQ(actionInfo(acTpNote).shortcuts[0], "Shift+Ctrl+N");
  EXPECT_EQ(actionInfo(acTpDelLine).caption, "&Delete line");
  EXPECT_EQ(actionInfo(acTpDelLine).shortcuts[0], "Ctrl+Del") << "Delete alone is clear entry";
  EXPECT_EQ(actionInfo(acTpInsLine).caption, "&Insert line");
  EXPECT_EQ(actionInfo(acTpInsLine).shortcuts[0], "Ctrl+Ins");
  // The five display formats carry tags 0..4 in this order. DisplayFormatCheckFollowsFixFloat
  // relies on that order when it passes DisplayMode(0..4). All five share one check group.
  const ActionId formats[] = {acVuFloat, acVu2Dec, acVu3Dec, acVu4Dec, acVuCurr};
  for (int mode = 0; mode < 5; ++mode) {
    EXPECT_EQ(actionInfo(formats[mode]).tag, mode);
    EXPECT_EQ(actionInfo(formats[mode]).checkGroup, CheckGroup::DisplayFormat);
  }
  // These are exactly the six actions the tape toolbar shows, with image indexes 0..5. The loop
  // covers the whole table, so every other action must keep -1, and giving a row an image means
  // adding it here.
  const std::map<ActionId, int> images = {{acTpNum, 0},  {acTpOp, 1},   {acTpRollback, 2},
                                          {acFilNew, 3}, {acTpUndo, 4}, {acTpNote, 5}};
  for (const ActionInfo& action : actions()) {
    const auto image = images.find(action.id);
    EXPECT_EQ(action.imageIndex, image == images.end() ? -1 : image->second) << action.name;
  }
}

TEST(Actions, AccessibleNamesOfSymbolKeys) {
  const std::map<ActionId, std::string_view> spoken = {
      {acBpAdd, "Add"},        {acBpSub, "Subtract"},    {acBpMul, "Multiply"},
      {acBpDiv, "Divide"},     {acBpPow, "Power"},       {acEqual, "Equals"},
      {acUpRev, "Plus/minus"}, {acUpSqt, "Square root"}, {acUpInv, "Reciprocal"},
      {acXPcnt, "Percent"},    {acXBkSp, "Backspace"},   {acSamCE, "Clear entry"},
      {acSamCA, "Clear all"},  {acConvert, "Convert"},   {acXDPnt, "Decimal point"},
      {acXSciE, "Exponent"},
  };
  // Only the symbol keys listed above have a spoken name. Every other row must leave
  // accessibleName empty, which the "" fallback checks across the whole table.
  for (const ActionInfo& action : actions()) {
    const auto name = spoken.find(action.id);
    EXPECT_EQ(action.accessibleName, name == spoken.end() ? "" : name->second) << action.name;
  }
}

// The keys a keypad hint names in brackets reach that key through the key map.
TEST(Actions, KeypadHintsNameKeysOfTheKeyMap) {
  // Maps each key text a hint may name to the virtual key and modifiers that type it. For example,
  // "@" is Shift with the digit key Key0 + 2. A text missing here stops the test at the ASSERT
  // below.
  const std::map<std::string, std::pair<int, KeyModifiers>> keyOfText = {
      {"F2", {VirtualKey::F2, None}},         {"F3", {VirtualKey::F3, None}},
      {"F4", {VirtualKey::F4, None}},         {"F5", {VirtualKey::F5, None}},
      {"F6", {VirtualKey::F6, None}},         {"F7", {VirtualKey::F7, None}},
      {"F8", {VirtualKey::F8, None}},         {"F9", {VirtualKey::F9, None}},
      {"@", {VirtualKey::Key0 + 2, Shift}},   {"r", {VirtualKey::R, None}},
      {"Delete", {VirtualKey::Delete, None}}, {"Esc", {VirtualKey::Escape, None}},
      {"C", {VirtualKey::C, None}},           {"Ctrl+L", {VirtualKey::L, Ctrl}},
      {"Ctrl+M", {VirtualKey::M, Ctrl}},      {"Ctrl+P", {VirtualKey::P, Ctrl}},
      {"Ctrl+R", {VirtualKey::R, Ctrl}},      {"=", {VirtualKey::OemPlus, None}},
      {"Enter", {VirtualKey::Return, None}},  {".", {VirtualKey::OemPeriod, None}},
      {",", {VirtualKey::OemComma, None}},
  };
  // Counts each key text checked across all hints, so a hint that gains or loses a named key
  // changes the total.
  int named = 0;
  for (const ActionInfo& action : actions()) {
    // Actions off the keypad and acXSciE are left out. A keypad hint without '(' names no key.
    if (!isKeypadAction(action.id) || action.id == acXSciE) continue;
    const auto open = action.shortHint.find('(');
    if (open == std::string_view::npos) continue;
    // Takes the text between the first '(' and the next ')'. For example, "Clear all (Esc or C)"
    // gives "Esc or C".
    std::string_view keys = action.shortHint.substr(open + 1);
    keys = keys.substr(0, keys.find(')'));
    while (!keys.empty()) {
      // The text is split on " or ", whose length of 4 is skipped. "Esc or C" yields "Esc", then
      // "C". When no separator is left, end is npos, substr takes the rest, and keys becomes
      // empty, which ends the loop.
      const auto end = keys.find(" or ");
      const std::string text(keys.substr(0, end));
      keys = end == std::string_view::npos ? "" : keys.substr(end + 4);
      const auto key = keyOfText.find(text);
      ASSERT_NE(key, keyOfText.end()) << action.name << " names " << text;
      // The named key must map to an action, and that action must be the very one whose hint named
      // it.
      const auto mapped = mapKey(key->second.first, key->second.second);
      ASSERT_TRUE(mapped.has_value()) << action.name << " names " << text;
      EXPECT_EQ(actionInfo(*mapped).name, action.name) << text;
      ++named;
    }
  }
  EXPECT_EQ(named, 21);
}

// Each non-empty shortcut may belong to one action only. emplace keeps the first owner, so a clash
// message names both actions.
TEST(Actions, CommandShortcutsDoNotClash) {
  std::map<std::string_view, std::string_view> owner;
  for (const ActionInfo& action : actions()) {
    for (std::string_view shortcut : action.shortcuts) {
      // Empty strings are skipped as slots holding no shortcut.
      if (shortcut.empty()) continue;
      const auto [it, added] = owner.emplace(shortcut, action.name);
      EXPECT_TRUE(added) << shortcut << " of " << action.name << " and " << it->second;
    }
  }
  // There are 25 distinct shortcuts across the table, so adding one means raising this count.
  EXPECT_EQ(owner.size(), std::size_t(25));
}

// A menu as one line: names, "|" for a separator, an item's own caption and
// name in brackets.
std::string layout(ActionMenu menu) {
  // Entries are joined by single spaces. A separator is "|" or "|" followed by its item name, such
  // as "|Sep1". An action is its name, followed by "[caption,itemName]" only when either field is
  // set. For example, "acConvert[Conver&t,popConvert]" or "acConvOpt[,mnuConvOptions]".
  std::string text;
  for (const MenuEntry& entry : menuItems(menu)) {
    if (!text.empty()) text += ' ';
    if (entry.separator) {
      text += entry.itemName.empty() ? "|" : "|" + std::string(entry.itemName);
      continue;
    }
    text += actionInfo(entry.action).name;
    if (!entry.caption.empty() || !entry.itemName.empty())
      text += "[" + std::string(entry.caption) + "," + std::string(entry.itemName) + "]";
  }
  return text;
}

// Each row gives a menu's title, its name and its layout as built by layout(). Popups and the
// toolbar have an empty title.
TEST(Actions, MenuLayouts) {
  const struct {
    ActionMenu menu;
    std::string_view title;
    std::string_view name;
    std::string items;
  } menus[] = {
      {ActionMenu::File, "&File", "mnuFile",
       "acFilNew acFilOpen acFilSave acFilPrint acFilExportPdf acFilExportCsv | acFilExit"},
      {ActionMenu::Edit, "&Edit", "mnuEdit", "acEdCopy acEdPaste acEdResult | acEdFind"},
      {ActionMenu::Options, "&Options", "mnuOptions",
       "acEdOptions acConvOpt[,mnuConvOptions] | acVuFloat acVu2Dec acVu3Dec acVu4Dec acVuCurr | "
       "acOptKeepTape"},
      {ActionMenu::Tape, "&Tape", "mnuTape",
       "acVuVisible acVuFont acTpDefFont | acTpRollback acTpNum acTpOp acTpDelLine acTpInsLine "
       "acTpNote | acTpUndo"},
      {ActionMenu::Help, "&Help", "mnuHelp", "acHelpHelp acHelpAbout"},
      {ActionMenu::DisplayPopup, "", "pmDisp", "acEdResult"},
      {ActionMenu::ConvertPopup, "", "pmCon",
       "acConvOpt[,popConvOpt] acConvInv[,popConvInv] acConvert[Conver&t,popConvert]"},
      {ActionMenu::TapePopup, "", "pmTape",
       "acTpRollback acTpNum acTpOp acTpDelLine acTpInsLine acTpNote acTpUndo | acFilNew | "
       "acEdCopy acEdPaste acEdResult popClearSel[,popClearSel]"},
      {ActionMenu::TapeToolbar, "", "tbMain",
       "acTpRollback[,tbRollback] acTpNum[,tbChangeNum] acTpOp[,tbChangeOp] acTpUndo[,tbUndo] "
       "acTpNote[,tbNote] |Sep1 acFilNew[,tbNew]"},
  };
  for (const auto& row : menus) {
    EXPECT_EQ(menuTitle(row.menu), row.title);
    EXPECT_EQ(menuName(row.menu), row.name);
    EXPECT_EQ(layout(row.menu), row.items) << row.name;
  }
  // The main bar holds exactly these five menus in this order. The popups, the toolbar and the
  // keypad are not part of it.
  const std::vector<ActionMenu> bar(mainMenus().begin(), mainMenus().end());
  EXPECT_EQ(bar, (std::vector<ActionMenu>{ActionMenu::File, ActionMenu::Edit, ActionMenu::Options,
                                          ActionMenu::Tape, ActionMenu::Help}));
  // The keypad menu holds every keypad action plus one more entry.
  EXPECT_EQ(menuItems(ActionMenu::Keypad).size(), std::size_t(KeypadActionCount + 1))
      << "the thirty keys and the Convert key";
}

// Each action's home menu shows it, so a shell building menus from the layouts
// misses none.
TEST(Actions, EveryActionIsInItsMenu) {
  for (const ActionInfo& action : actions()) {
    const auto items = menuItems(action.menu);
    // Separators are excluded, so only a real item counts as showing the action.
    const bool found = std::any_of(items.begin(), items.end(), [&](const MenuEntry& entry) {
      return !entry.separator && entry.action == action.id;
    });
    EXPECT_TRUE(found) << action.name;
  }
}

// A state set stores enabled and checked per action. Any id outside 0..ActionCount-1, above or
// below, whether passed to the set or to actionInfo, must end the program with a message matching
// "no action".
TEST(ActionStateSetDeathTest, UnknownActionStopsTheProgram) {
  ActionStateSet states;
  states.set(acFilNew, true, false);
  EXPECT_EQ(states.enabled(acFilNew), true);
  EXPECT_EQ(states.checked(acFilNew), false);
  EXPECT_DEATH(states.enabled(static_cast<ActionId>(ActionCount)), "no action");
  EXPECT_DEATH(states.checked(static_cast<ActionId>(-1)), "no action");
  EXPECT_DEATH(actionInfo(static_cast<ActionId>(ActionCount + 5)), "no action");
}

// Only the decimal point key follows the regional decimal separator, and a separator of several
// bytes passes through whole. An empty separator keeps ".", and other keys keep their face even
// when the separator is ",".
TEST(Actions, KeyCaptionFollowsTheDecimalSeparator) {
  struct Row {
    const char* name;
    ActionId id;
    std::string decimal;
    std::string caption;
  };
  const Row rows[] = {
      {"point", acXDPnt, ".", "."},
      {"comma (de_DE)", acXDPnt, ",", ","},
      {"two-byte separator", acXDPnt, "\xD9\xAB", "\xD9\xAB"},
      {"no separator keeps the face", acXDPnt, "", "."},
      {"other keys keep their face", acDig07, ",", "7"},
      {"root sign", acUpSqt, ",", "\u221A"},
  };
  for (const Row& row : rows) {
    // SCOPED_TRACE adds the row's name to any failure inside this iteration.
    SCOPED_TRACE(row.name);
    RegionalSettings regional;
    regional.decimalSeparator = row.decimal;
    EXPECT_EQ(keyCaption(row.id, regional), row.caption);
  }
}

// keyHint appends " - active" only when the pending event is the key's own operator. Equals and
// digits never get the mark, even when the pending value is their own event.
TEST(Actions, TheKeyOfThePendingOperatorIsMarkedActive) {
  struct Row {
    const char* name;
    ActionId id;
    TCalcEvent pending;
    std::string hint;
  };
  const Row rows[] = {
      {"the pending operator", acBpAdd, CalcEvent::Add, "Add - active"},
      {"another operator is pending", acBpAdd, CalcEvent::Multiply, "Add"},
      {"none is pending", acBpMul, CalcEvent::NoOperator, "Multiply"},
      {"divide", acBpDiv, CalcEvent::Divide, "Divide - active"},
      {"subtract", acBpSub, CalcEvent::Subtract, "Subtract - active"},
      {"power", acBpPow, CalcEvent::Power, std::string(actionInfo(acBpPow).longHint) + " - active"},
      {"equals is never an operator", acEqual, CalcEvent::Equals,
       std::string(actionInfo(acEqual).longHint)},
      {"a digit is never an operator", acDig05, 5, "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(keyHint(row.id, row.pending), row.hint);
  }
}

}  // namespace
