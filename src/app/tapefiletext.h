#pragma once

#include <string>
#include <vector>

#include "engine/numberformat.h"
#include "engine/regionalsettings.h"

// The text export of a tape file without touching the program's tape: the file
// is opened in a scratch controller of its own and every line is given as
// "number<TAB>operator" in the given display format. Raises NumarillError as
// opening a tape file does.
std::vector<std::string> TapeFileText(const std::string& fileName, const RegionalSettings& regional,
                                      DisplayMode mode);
