// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "convert/tconvertlist.h"

// Text views of the conversion list for the terminal front end.

// The conversion data of a program file: convert.dat in the program's folder.
std::filesystem::path convertDataBeside(const std::filesystem::path& programFile);

// Every category with its units in list order, one category per line: the
// name, ": ", then the unit names joined by ", ". A list that did not load
// raises NumarillError "Conversion file corrupted".
std::string unitsListing(const TConvertList& list);

// The factor text from one unit to another of a category, all three named
// without regard to case. Raises NumarillError for a list that did not load, a
// name that is not in the list, or the list's own GetFactor error.
std::string factorByNames(const TConvertList& list, std::string_view category,
                          std::string_view from, std::string_view to);
