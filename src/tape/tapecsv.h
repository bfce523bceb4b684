// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/enginecontext.h"
#include "engine/tapeline.h"

class TapeList;

// The tape as comma-separated values for spreadsheets (RFC 4180, UTF-8, CRLF
// line ends): a header row, then one row per tape line with its number
// (counted from 1), the number as the tape shows it, the number in plain
// machine form, the operator text, the line's kind and its note.

// ";" when the decimal separator is ",", so that a spreadsheet of the same
// region splits the fields where the tape does; "," otherwise.
char csvSeparator(const RegionalSettings& regional);

// A field as RFC 4180 writes it: in double quotes, with its quotes doubled,
// when it holds the separator, a quote, a line break or blanks at either end.
std::string csvField(std::string_view text, char separator);

// The number in plain machine form: no thousands separators or currency
// symbol, "." as the decimal point and a leading "-", with every digit the
// display format shows ("1250.00" for 1,250.00 shown with two decimals).
std::string machineNumber(Extended value, DisplayMode mode);

// The kind of a line: "entry", "total", "error", "result", "memory", "clear",
// "function" (a square root, reciprocal, sign change or percent), or "other"
// for an operator no kind names.
std::string_view csvLineKind(const TapeLine& line);

// The header row, with its line end.
std::string csvHeader(char separator);
// The row of line `index` (counted from 0), with its line end.
std::string csvRow(const TapeList& tape, int index, const EngineContext& context, char separator);
// The whole tape: the header and every line.
std::string tapeCsv(const TapeList& tape, const EngineContext& context);
