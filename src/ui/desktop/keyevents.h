// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <QString>
#include <QtGlobal>

#include "app/actions.h"
#include "app/keymap.h"

// What the keyboard map needs of a key event: the virtual-key code of the
// physical key (app/virtualkeys.h: 8 Backspace, 48..57 the main block's digits,
// 96..105 the keypad's, 187 the = + key, ...) and the exact state of Shift and
// Ctrl. 0 stands for a key the table does not name.
struct KeyStroke {
  int virtualKey = 0;
  KeyModifiers modifiers = KeyModifiers::None;
  bool operator==(const KeyStroke&) const = default;
};

// The key stroke of a key event. Where the platform reports the physical key
// (xcb and Wayland: the evdev key code + 8 as the native scan code) the key is
// found by that code, whatever the keyboard layout. Otherwise (the offscreen
// platform, synthetic events with scan code 0) it is found from the Qt key as a
// U.S. layout produces it.
KeyStroke keyStrokeOf(const QKeyEvent& event);

// The two ways, exposed for tests.
// `x11KeyCode` is the evdev code + 8; `key` tells the keypad's digits from its
// navigation keys (NumLock). Returns 0 for a code outside the table.
int virtualKeyFromScanCode(quint32 x11KeyCode, int key);
// The key of a U.S. layout that gives the Qt key; `keypad` when the event
// carries Qt::KeypadModifier.
int virtualKeyFromQtKey(int key, bool keypad);
// Shift alone, Ctrl alone, none, or Other for every other combination (Alt,
// Meta, Ctrl+Shift, AltGr, ...). The keypad flag is not a modifier.
KeyModifiers exactModifiers(Qt::KeyboardModifiers modifiers);
