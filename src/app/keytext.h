// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/calcevent.h"

// Turns a line of calculator keys into event codes: the characters of the
// keyboard (digits, "." or ",", "e", "+ - * / ^", "=", "%", "@" square root,
// "r" reciprocal, "c" clear all) and named keys in square brackets such as
// "[+/-]", "[CE]" or "[M+]" (case-insensitive). Blanks (spaces and tabs) are
// ignored, inside the brackets too. The error names the unknown key and its
// position.
struct KeyTextResult {
  std::vector<TCalcEvent> events;
  // The decimal points typed as "," or "." (not "[...]" names): the index of
  // each in `events` and the key that typed it (VirtualKey::OemComma or
  // OemPeriod), so that the one that is the region's thousands separator can be
  // skipped where the keyboard skips it (skipsThousandsKey).
  std::vector<std::pair<std::size_t, int>> separatorKeys;
  std::string error;  // empty when the whole line was understood
  bool ok() const { return error.empty(); }
};

KeyTextResult parseKeyText(std::string_view line);
// The same into a result the caller keeps, so that reading line after line
// reuses its room instead of allocating for every line.
void parseKeyText(std::string_view line, KeyTextResult& result);

// A key as the user knows it: as it is typed on a key line, with what it does
// from the keypad's hint ("@ (square root)", "[MS] (store in memory)"); a digit
// is its own name. A code without a key is "event N".
std::string keyName(TCalcEvent event);
