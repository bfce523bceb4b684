// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/actions.h"
#include "app/virtualkeys.h"
#include "engine/regionalsettings.h"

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

// Whether the main block's "," or "." key (VirtualKey::OemComma or
// OemPeriod; any other key is never skipped) is skipped now as a typed
// thousands separator. Where the region's thousands separator is "," or ".",
// the key that types it is skipped, without a refusal, while the integer part
// of a number is being typed (`machineState` csEntry), as paste skips it; in
// other states it stays the decimal point, as the other key and the keypad's
// decimal key always are. Where the thousands separator is anything else (a
// blank, an apostrophe, none), both keys are always the decimal point.
bool skipsThousandsKey(int virtualKey, const RegionalSettings& regional, std::int32_t machineState);

// What a key-down does before any action runs.
struct KeyDownOutcome {
  // The key must not reach the focused control or the window.
  bool handled;
  // The action to run, past the auto-repeat rule; the caller still asks the
  // controller whether it is enabled (Controller::runKeyAction does).
  std::optional<ActionId> run;
};

// How the platform marks a key event.
enum class KeyPress {
  Real,        // no mark (a key that went down or up, or a repeat X left unmarked)
  AutoRepeat,  // the platform marks it as part of a held key's repeat
};

// The first steps of a key-down of either window: the map lookup and the
// auto-repeat rule (only digits and Backspace repeat while held). One filter
// serves both windows, so the tape window's keys share its last key with the
// main window's.
//
// A held key comes as a run of presses, often with releases between them. The
// platform marks most of them as auto-repeats, but under X about one pair in
// five arrives unmarked: the release and the next press then carry the same
// time. So a press is a repeat when it is marked, or when it follows its own
// release within kRepeatGapMs; a repeat continues the hold that its release
// seemed to end. A repeat runs only for a key that repeats (a digit or
// Backspace) and only when this filter saw that key go down: a key held since
// it went down elsewhere (in a dialog that it closed) sends strays that never
// run. No real press is ever swallowed, after a dialog or otherwise.
class KeyFilter {
 public:
  // The longest time between a key's release and its next press that still
  // makes the press a repeat; a person's fastest second press of one key takes
  // several times as long.
  static constexpr std::uint64_t kRepeatGapMs = 5;

  // `timeMs` is the event's time in milliseconds as the platform stamps it; 0
  // when unknown (synthetic events, typed key commands): then only the mark and
  // a press without a release between tell a repeat.
  KeyDownOutcome keyDown(int virtualKey, KeyModifiers modifiers, KeyPress press = KeyPress::Real,
                         std::uint64_t timeMs = 0);
  // A key-up: an unmarked one ends the hold (the next press is no repeat unless
  // it follows within kRepeatGapMs); one the platform marked as part of an
  // auto-repeat changes nothing.
  void keyUp(int virtualKey, KeyPress press = KeyPress::Real, std::uint64_t timeMs = 0);
  // A modal dialog closed, whatever closed it: a key still held went down in
  // the dialog, so its release and repeats are strays, and the key last handled
  // before the dialog opened is no longer down (its release went to the dialog).
  void dialogClosed();

  // The key last handled by the map while it stays down; 0 after a key-up.
  int lastKey() const { return m_lastKey; }
  // From a dialog's closing until the next real press: keys held now went
  // down in the dialog.
  bool afterDialog() const { return m_afterDialog; }

 private:
  struct Release {
    int virtualKey = 0;
    std::uint64_t timeMs = 0;
    int heldKey = 0;  // lastKey() just before the release
  };
  int m_lastKey = 0;
  Release m_lastUp;
  bool m_afterDialog = false;
};

// Whether a press repeats a held key: marked by the platform, or a press of the
// key that came up last, within KeyFilter::kRepeatGapMs of that release (X
// leaves some repeat pairs unmarked). Command shortcuts never repeat: the shell
// asks this of every key press before Qt matches it to a shortcut, and a
// repeat press goes on as an ordinary key instead of running the command again.
class RepeatedPresses {
 public:
  // A key press; true when it repeats a held key.
  bool keyDown(int virtualKey, KeyPress press, std::uint64_t timeMs);
  void keyUp(int virtualKey, KeyPress press, std::uint64_t timeMs);

 private:
  int m_upKey = 0;
  std::uint64_t m_upTimeMs = 0;
};
