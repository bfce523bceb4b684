#pragma once

#include <span>
#include <string_view>

#include "engine/calcevent.h"

// One key of the calculator's keypad: its event code, the action that carries
// it, the caption on the key and its hint (short and long part split by "|").
struct KeypadKey {
  TCalcEvent event;
  std::string_view action;
  std::string_view caption;
  std::string_view hint;
};

// The thirty keypad keys, in event-code order.
std::span<const KeypadKey> KeypadKeys();
// The key of an event code, or nullptr when no key carries it.
const KeypadKey* KeyForEvent(TCalcEvent event);
