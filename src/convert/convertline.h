// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text layer of the conversion data file: lines and the fields of a record.

// Splits the file's text into lines ending in CR LF, a lone CR or a lone LF. A
// break at the very end does not start another line.
std::vector<std::string_view> splitDataLines(std::string_view text);

// A record line as it is split and as messages quote it: the letters A to Z in
// lower case and every space turned into an underscore.
std::string prepareRecordLine(std::string_view line);

// Splits a prepared record line into its fields. Runs of characters with codes 1
// to 32 separate fields and are ignored at both ends. A field that begins with a
// double quote runs to the next double quote that is not doubled; a doubled one
// inside stands for one quote, and the enclosing quotes are dropped. A quoted
// field that is never closed runs to the end of the line. Finally every
// underscore in a field becomes a space.
std::vector<std::string> splitRecordFields(std::string_view preparedLine);
