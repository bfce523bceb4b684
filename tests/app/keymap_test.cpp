#include "app/keymap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using enum ActionId;
using enum KeyModifiers;
namespace VK = VirtualKey;

struct MapRow {
  const char* key;  // how the row reads: the key as on a US layout, with its modifier
  int virtualKey;
  KeyModifiers modifiers;
  ActionId action;
};

// Every row of the key map, in the order of its three parts. The codes stand
// here as numbers, so that this table also pins the values of VirtualKey.
const std::vector<MapRow> kExpectedMap = {
    {"Backspace", 8, None, acXBkSp},
    {"Enter", 13, None, acEqual},
    {"Esc", 27, None, acSamCA},
    {"Delete", 46, None, acSamCE},
    {"0", 48, None, acDig00},
    {"1", 49, None, acDig01},
    {"2", 50, None, acDig02},
    {"3", 51, None, acDig03},
    {"4", 52, None, acDig04},
    {"5", 53, None, acDig05},
    {"6", 54, None, acDig06},
    {"7", 55, None, acDig07},
    {"8", 56, None, acDig08},
    {"9", 57, None, acDig09},
    {"C", 67, None, acSamCA},
    {"E", 69, None, acXSciE},
    {"R", 82, None, acUpInv},
    {"keypad 0", 96, None, acDig00},
    {"keypad 1", 97, None, acDig01},
    {"keypad 2", 98, None, acDig02},
    {"keypad 3", 99, None, acDig03},
    {"keypad 4", 100, None, acDig04},
    {"keypad 5", 101, None, acDig05},
    {"keypad 6", 102, None, acDig06},
    {"keypad 7", 103, None, acDig07},
    {"keypad 8", 104, None, acDig08},
    {"keypad 9", 105, None, acDig09},
    {"keypad *", 106, None, acBpMul},
    {"keypad +", 107, None, acBpAdd},
    {"keypad -", 109, None, acBpSub},
    {"keypad .", 110, None, acXDPnt},
    {"keypad /", 111, None, acBpDiv},
    {"F2", 113, None, acUpSqt},
    {"F3", 114, None, acUpInv},
    {"F4", 115, None, acSamMC},
    {"F5", 116, None, acXMemR},
    {"F6", 117, None, acSamMS},
    {"F7", 118, None, acSamMP},
    {"F8", 119, None, acSamMM},
    {"F9", 120, None, acUpRev},
    {"=", 187, None, acEqual},
    {",", 188, None, acXDPnt},
    {"-", 189, None, acBpSub},
    {".", 190, None, acXDPnt},
    {"/", 191, None, acBpDiv},
    {"@ (Shift+2)", 50, Shift, acUpSqt},
    {"% (Shift+5)", 53, Shift, acXPcnt},
    {"^ (Shift+6)", 54, Shift, acBpPow},
    {"* (Shift+8)", 56, Shift, acBpMul},
    {"Shift+C", 67, Shift, acSamCA},
    {"Shift+E", 69, Shift, acXSciE},
    {"+ (Shift+=)", 187, Shift, acBpAdd},
    {"Ctrl+H", 72, Ctrl, acXBkSp},
    {"Ctrl+L", 76, Ctrl, acSamMC},
    {"Ctrl+M", 77, Ctrl, acSamMS},
    {"Ctrl+P", 80, Ctrl, acSamMP},
    {"Ctrl+R", 82, Ctrl, acXMemR},
    {"Ctrl+T", 84, Ctrl, acConvert},
};

TEST(KeyMap, EveryRowMapsToItsAction) {
  for (const MapRow& row : kExpectedMap) {
    SCOPED_TRACE(row.key);
    const auto action = mapKey(row.virtualKey, row.modifiers);
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(actionInfo(*action).name, actionInfo(row.action).name);
  }
}

TEST(KeyMap, HasNoOtherRows) {
  ASSERT_EQ(keyMap().size(), kExpectedMap.size());
  for (const KeyMapping& mapping : keyMap()) {
    const bool listed =
        std::any_of(kExpectedMap.begin(), kExpectedMap.end(), [&](const MapRow& row) {
          return row.virtualKey == mapping.virtualKey && row.modifiers == mapping.modifiers &&
                 row.action == mapping.action;
        });
    EXPECT_TRUE(listed) << "key " << mapping.virtualKey << " modifiers " << int(mapping.modifiers);
  }
}

TEST(KeyMap, KeysAndModifierStatesThatMapToNothing) {
  const struct {
    const char* key;
    int virtualKey;
    KeyModifiers modifiers;
  } unmapped[] = {
      {"Alt+E", VK::E, Other},
      {"Ctrl+5", VK::Key0 + 5, Ctrl},
      {"Shift+0", VK::Key0, Shift},
      {"Ctrl+Shift+C (the Copy result command)", VK::C, Other},
      {"Ctrl+C (the Copy command)", VK::C, Ctrl},
      {"V (the Tape visible command)", VK::V, None},
      {"F1 (the Help command)", VK::F1, None},
      {"F10", VK::F9 + 1, None},
      {"Shift+F9", VK::F9, Shift},
      {"Shift+keypad 5", VK::Numpad0 + 5, Shift},
      {"keypad separator", VK::Separator, None},
      {"Up (moves the tape's selection)", VK::Up, None},
      {"Shift+- (underscore)", VK::OemMinus, Shift},
      {"Ctrl+Enter", VK::Return, Ctrl},
      {"A", VK::A, None},
      {"Shift+R", VK::R, Shift},
      {"Ctrl+E", VK::E, Ctrl},
      {"Ctrl+T with Alt", VK::T, Other},
      {"code 0", 0, None},
      {"a negative code", -13, None},
  };
  for (const auto& row : unmapped)
    EXPECT_EQ(mapKey(row.virtualKey, row.modifiers), std::nullopt) << row.key;
}

TEST(KeyMap, KeyNames) {
  const struct {
    const char* name;
    std::optional<int> code;
  } rows[] = {
      {"F9", 120},
      {"f2", 113},
      {"F12", 123},
      {"F13", std::nullopt},
      {"F0", std::nullopt},
      {"Enter", 13},
      {"return", 13},
      {"NumEnter", 13},
      {"Esc", 27},
      {"Backspace", 8},
      {"Delete", 46},
      {"A", 65},
      {"c", 67},
      {"5", 53},
      {"Num5", 101},
      {"num*", 106},
      {"Num.", 110},
      {"=", 187},
      {",", 188},
      {"-", 189},
      {".", 190},
      {"/", 191},
      {"187", 187},
      {"13", 13},
      {"254", 254},
      {"255", std::nullopt},
      {"0000", std::nullopt},
      {"", std::nullopt},
      {"Up", 38},
      {"Space", 32},
      {"NoSuchKey", std::nullopt},
      {"+", std::nullopt},
      {"F9x", std::nullopt},
      {"Num10", std::nullopt},
      {"-5", std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(virtualKeyByName(row.name), row.code) << '"' << row.name << '"';
}

// One step of a key sequence: a key-down (with the controller's skip flag set
// beforehand when `skip`) or a key-up.
struct Step {
  bool up;
  int virtualKey = 0;
  KeyModifiers modifiers = None;
  bool skip = false;
};

Step down(int key, KeyModifiers modifiers = None) { return {false, key, modifiers}; }
Step skipThenDown(int key, KeyModifiers modifiers = None) { return {false, key, modifiers, true}; }
const Step up{true};

struct FilterCase {
  const char* name;
  std::vector<Step> steps;
  // Per key-down: "run NAME", "handled" (swallowed) or "passed on"; per key-up: "up".
  std::vector<std::string> expected;
};

std::string describe(const KeyDownOutcome& outcome) {
  if (outcome.run) return "run " + std::string(actionInfo(*outcome.run).name);
  return outcome.handled ? "handled" : "passed on";
}

TEST(KeyFilter, Sequences) {
  const int five = VK::Key0 + 5;
  const FilterCase cases[] = {
      {"a held digit repeats",
       {down(five), down(five), down(five), down(five), down(five), up},
       {"run acDig05", "run acDig05", "run acDig05", "run acDig05", "run acDig05", "up"}},
      {"a held keypad digit repeats",
       {down(VK::Numpad0 + 7), down(VK::Numpad0 + 7)},
       {"run acDig07", "run acDig07"}},
      {"a held + does not repeat",
       {down(VK::OemPlus, Shift), down(VK::OemPlus, Shift), down(VK::OemPlus, Shift)},
       {"run acBpAdd", "handled", "handled"}},
      {"a held keypad + does not repeat",
       {down(VK::Add), down(VK::Add)},
       {"run acBpAdd", "handled"}},
      {"a held Backspace repeats",
       {down(VK::Back), down(VK::Back), down(VK::Back)},
       {"run acXBkSp", "run acXBkSp", "run acXBkSp"}},
      {"Ctrl+H is Backspace but its key does not repeat",
       {down(VK::H, Ctrl), down(VK::H, Ctrl)},
       {"run acXBkSp", "handled"}},
      {"a key-up ends the hold",
       {down(VK::OemPlus, Shift), up, down(VK::OemPlus, Shift)},
       {"run acBpAdd", "up", "run acBpAdd"}},
      {"a second key while one is held is handled, and one key-up releases both",
       {down(VK::Add), down(five), down(VK::Add), down(VK::Add), up, down(VK::Add)},
       {"run acBpAdd", "run acDig05", "run acBpAdd", "handled", "up", "run acBpAdd"}},
      {"a key outside the map passes on and leaves the held key",
       {down(VK::Add), down(VK::Up), down(VK::Add)},
       {"run acBpAdd", "passed on", "handled"}},
      {"the skip swallows one key even when unmapped",
       {skipThenDown(VK::F9 + 1), down(five)},
       {"handled", "run acDig05"}},
      {"the skip swallows a mapped key, which does not count as held",
       {skipThenDown(VK::Add), down(VK::Add)},
       {"handled", "run acBpAdd"}},
      {"Ctrl+T is the Convert key and does not repeat",
       {down(VK::T, Ctrl), down(VK::T, Ctrl)},
       {"run acConvert", "handled"}},
  };
  for (const FilterCase& row : cases) {
    SCOPED_TRACE(row.name);
    KeyFilter filter;
    std::vector<std::string> seen;
    for (const Step& step : row.steps) {
      if (step.up) {
        filter.keyUp();
        EXPECT_EQ(filter.lastKey(), 0);
        seen.push_back("up");
        continue;
      }
      bool skip = step.skip;
      seen.push_back(describe(filter.keyDown(step.virtualKey, step.modifiers, skip)));
      EXPECT_EQ(skip, false) << "a key-down always clears the skip";
    }
    EXPECT_EQ(seen, row.expected);
  }
}

TEST(KeyFilter, LastKeyIsTheKeyTheMapHandled) {
  KeyFilter filter;
  bool skip = false;
  filter.keyDown(VK::Add, None, skip);
  EXPECT_EQ(filter.lastKey(), VK::Add);
  filter.keyDown(VK::Up, None, skip);
  EXPECT_EQ(filter.lastKey(), VK::Add) << "an unmapped key is not handled";
  skip = true;
  filter.keyDown(VK::Key0, None, skip);
  EXPECT_EQ(filter.lastKey(), VK::Add) << "a swallowed key is not handled by the map";
}

// What X sends while a key is held: the first press, then release-press
// pairs, the presses marked as auto-repeats and the releases marked or not.
TEST(KeyFilter, HeldKeysUnderX) {
  struct Event {
    bool up;
    KeyPress press;
  };
  const Event first{false, KeyPress::Real};
  const Event repeated{false, KeyPress::AutoRepeat};
  const Event unmarkedUp{true, KeyPress::Real};
  const Event markedUp{true, KeyPress::AutoRepeat};
  const std::vector<Event> held = {first,      unmarkedUp, repeated,   markedUp, repeated,
                                   unmarkedUp, repeated,   unmarkedUp, repeated, unmarkedUp};
  struct Row {
    const char* name;
    int virtualKey;
    KeyModifiers modifiers;
    int runs;  // how many times a key held as above runs its action
  };
  const Row rows[] = {
      {"Enter", VK::Return, None, 1},
      {"M+ (F7)", VK::F7, None, 1},
      {"MS (F6)", VK::F6, None, 1},
      {"sign (F9)", VK::F9, None, 1},
      {"R", VK::R, None, 1},
      {"Delete", VK::Delete, None, 1},
      {"+", VK::OemPlus, Shift, 1},
      {"keypad +", VK::Add, None, 1},
      {"a digit repeats", VK::Key0 + 4, None, 5},
      {"a keypad digit repeats", VK::Numpad0 + 2, None, 5},
      {"Backspace repeats", VK::Back, None, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(mapKey(row.virtualKey, row.modifiers).has_value());
    KeyFilter filter;
    int runs = 0;
    for (const Event& event : held) {
      if (event.up) {
        filter.keyUp(event.press);
        continue;
      }
      bool skip = false;
      if (filter.keyDown(row.virtualKey, row.modifiers, skip, event.press).run) ++runs;
    }
    EXPECT_EQ(runs, row.runs);
    // The real release ends the hold: the next press runs again.
    filter.keyUp();
    bool skip = false;
    EXPECT_TRUE(filter.keyDown(row.virtualKey, row.modifiers, skip).run.has_value());
  }
}

}  // namespace
