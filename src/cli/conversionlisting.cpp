// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversionlisting.h"

#include "base/numarillerror.h"

namespace {

// Both listing functions call this first, so a list that failed to load gives one message instead
// of empty or partial output.
void requireLoaded(const TConvertList& list) {
  if (!list.Loaded()) throw NumarillError("Conversion file corrupted");
}

}  // namespace

std::filesystem::path convertDataBeside(const std::filesystem::path& programFile) {
  return programFile.parent_path() / "convert.dat";
}

std::string unitsListing(const TConvertList& list) {
  requireLoaded(list);
  std::string text;
  std::vector<UnitEntry> units;
  for (int c = 0; c < list.CategoryCount(); ++c) {
    text += list.CategoryName(c) + ": ";
    list.GetUnits(c, units);
    // The separator goes before every unit but the first, so units a, b and c give "a, b, c"; a
    // category with no units leaves just "Name: ".
    for (std::size_t i = 0; i < units.size(); ++i) text += (i ? ", " : "") + units[i].name;
    text += '\n';
  }
  return text;
}

std::string factorByNames(const TConvertList& list, std::string_view category,
                          std::string_view from, std::string_view to) {
  requireLoaded(list);
  const int c = list.categoryIndex(category);
  if (c < 0) throw NumarillError("Unknown category \"" + std::string(category) + "\"");
  // One lookup serves both unit names. The error gives the category as the list spells it, which
  // may differ in case from what was typed.
  const auto unit = [&](std::string_view name) {
    const int index = list.unitIndex(c, name);
    if (index < 0)
      throw NumarillError("Unknown unit \"" + std::string(name) + "\" in the category \"" +
                          list.CategoryName(c) + "\"");
    return index;
  };
  // from is looked up before to, so when both names are unknown the error names from.
  const int fromIndex = unit(from);
  const int toIndex = unit(to);
  return list.GetFactor(c, fromIndex, toIndex);
}
