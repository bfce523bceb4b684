#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/actions.h"
#include "app/virtualkeys.h"

// The exact modifier state of a key-down: the map knows no modifier, Shift
// alone and Ctrl alone; anything else (Alt, Ctrl+Shift, ...) maps to nothing.
enum class KeyModifiers { None, Shift, Ctrl, Other };

// One row of the key map.
struct KeyMapping {
  int virtualKey;
  KeyModifiers modifiers;
  ActionId action;
};

// Every row of the key map: the keypad keys and Ctrl+T for the Convert key.
std::span<const KeyMapping> keyMap();
// The action of a key in an exact modifier state; none when the map has no row.
std::optional<ActionId> mapKey(int virtualKey, KeyModifiers modifiers);

// A key by name, for typed key commands, ignoring case: a single letter or
// digit is that key of the main block ("A", "5"); named keys are "Backspace",
// "Enter", "Esc", "Delete", "Tab", "Space", "Left", "Up", "Right", "Down",
// "F1".."F12", "Num0".."Num9", "Num*", "Num+", "Num-", "Num.", "Num/", and the
// main block's "=", ",", "-", ".", "/"; a number of two or three digits is a
// virtual-key code from 1 to 254 ("187").
std::optional<int> virtualKeyByName(std::string_view name);

// What a key-down does before any action runs.
struct KeyDownOutcome {
  // The key must not reach the focused control or the window.
  bool handled;
  // The action to run, past the auto-repeat rule; the caller still asks the
  // controller whether it is enabled (Controller::runKeyAction does).
  std::optional<ActionId> run;
};

// The first steps of a key-down of either window: the key swallowed after a
// dialog, the map lookup and the auto-repeat rule (only digits and Backspace
// repeat while held). One filter serves both windows, so the tape window's keys
// share its last key with the main window's.
//
// A held key comes as a run of presses, each marked as an auto-repeat by the
// platform, often with releases between them; under X some of those releases
// arrive unmarked, so a release alone cannot tell a held key from a new press.
// A press marked as an auto-repeat therefore never runs a key that does not
// repeat, whatever came before it.
enum class KeyPress {
  Real,        // the key went down
  AutoRepeat,  // the platform repeats a held key
};

class KeyFilter {
 public:
  // skipNextKey is the controller's flag: when set, this key is swallowed
  // (mapped or not) and the flag is cleared.
  KeyDownOutcome keyDown(int virtualKey, KeyModifiers modifiers, bool& skipNextKey,
                         KeyPress press = KeyPress::Real);
  // A key-up: after a real one the next key-down is no repeat; one the
  // platform marked as part of an auto-repeat changes nothing.
  void keyUp(KeyPress press = KeyPress::Real) {
    if (press == KeyPress::Real) m_lastKey = 0;
  }
  // The key last handled by the map while it stays down; 0 after a key-up.
  int lastKey() const { return m_lastKey; }

 private:
  int m_lastKey = 0;
};
