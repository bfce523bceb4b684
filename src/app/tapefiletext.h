// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "engine/numberformat.h"
#include "engine/regionalsettings.h"

// The text export of a tape file without touching the program's tape: the file's
// events are fed through the calculator as opening it would, and `line` receives
// every tape line as "number<TAB>operator" in the given display format. Raises
// NumarillError as opening a tape file does.
void tapeFileText(const std::string& fileName, const RegionalSettings& regional, DisplayMode mode,
                  const std::function<void(const std::string&)>& line);

// The tape file as comma-separated values (tapeCsv): `row` receives the header
// and then each line's row, with its CR LF line end. Raises NumarillError as
// opening a tape file does.
void tapeFileCsv(const std::string& fileName, const RegionalSettings& regional, DisplayMode mode,
                 const std::function<void(const std::string&)>& row);
