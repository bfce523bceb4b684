// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/calcevent.h"
#include "engine/regionalsettings.h"

// The program's private clipboard block: the event bytes that reproduce a copied
// part of the tape, ended by a marker byte. Every instance of the program finds
// the block under the same format name.
namespace ClipBlock {
inline constexpr std::string_view FormatName = "Kestrin Numarill clipboard format";
inline constexpr std::uint8_t EndMarker = 0xFF;
}  // namespace ClipBlock

// Turns a shown number or pasted text into event codes, character by character:
// digits, the decimal separator (53), "E"/"e" (43), "+" (13), "-" (12), "(" (20),
// "*" (11), "/" (10), "^" (14) and "=" (40). A "+" first in the text or right
// after an exponent letter adds nothing, and a "-" there adds a sign change (20).
// Every other character adds nothing.
std::vector<TCalcEvent> TextToEvents(std::string_view text, std::string_view decimalSeparator);

// The events that type back a number as the tape shows it. A shown number may
// carry a currency symbol, a minus sign in any place the currency patterns put
// it, or parentheses; the digits, decimal separator and exponent are typed in
// order, and a negative number starts with a sign change, wherever its sign
// stood. (TextToEvents alone would read a minus after the currency symbol or
// behind the number as a subtraction, and the letters of a symbol such as "lei"
// as exponent keys.)
std::vector<TCalcEvent> shownNumberToEvents(std::string_view shown,
                                            const RegionalSettings& regional);

// The block of a copy: the events that type the first copied line's number, the
// logged events from the first line's operator to the last line's event, and the
// end marker. A binary operator (10..14) just before the marker becomes equals
// (40), so that pasting the block completes the calculation.
std::vector<std::uint8_t> buildClipBlock(std::span<const TCalcEvent> numberEvents,
                                         std::span<const TCalcEvent> logEvents);

// The events of a private block: its bytes up to the first end marker, or all of
// them when it has none.
std::vector<TCalcEvent> ReadClipEvents(std::span<const std::uint8_t> block);
