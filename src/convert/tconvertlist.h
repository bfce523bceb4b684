// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "categorylinker.h"
#include "conversionreporter.h"
#include "engine/regionalsettings.h"
#include "tunit.h"

// One item of a category's unit list: the unit's name and the unit.
struct UnitEntry {
  std::string name;
  const TUnit* unit = nullptr;
};

// The unit conversions of the program, read once from the conversion data file.
//
// Each record of the file declares one conversion between two units of a
// category. The load derives the conversions the file leaves out, so that every
// unit of a category converts to every other one, and orders each category's
// units from the smallest to the largest. The category "temperature" is kept as
// the file declares it: its conversions are special calculations that do not
// compose.
//
// The load never fails towards its caller. Each problem goes to the reporter as
// it is met, and Loaded() tells whether the list can be used.
class TConvertList {
 public:
  // Reads the data file with the given regional settings (decimal separator of
  // the factor texts).
  TConvertList(const std::filesystem::path& fileName, ConversionReporter& reporter,
               const RegionalSettings& regional);

  // Loads the given file contents as if read from a file. A file that needs more
  // links or deriving steps than the budget allows (LinkBudget has the bounds
  // and their reasons) fails to load.
  static TConvertList fromData(std::string_view data, ConversionReporter& reporter,
                               const RegionalSettings& regional, LinkBudget budget = {});

  TConvertList(TConvertList&&) noexcept = default;
  TConvertList& operator=(TConvertList&&) noexcept = default;

  // True once the file was read and every category finished without an error.
  bool Loaded() const { return m_loaded; }
  int CategoryCount() const { return static_cast<int>(m_categories.size()); }
  // The name of a category; a bad index raises "Index out of bounds: " and the
  // index.
  std::string CategoryName(int index) const;
  // Replaces the destination's items by the category's units, in order.
  void GetUnits(int categoryIndex, std::vector<UnitEntry>& destination) const;
  // The factor text from one unit of a category to another (indices into the
  // category's unit list): "x1" for the same unit, otherwise the link's text. A
  // missing link raises the "conversion list object is corrupted" error.
  std::string GetFactor(int categoryIndex, int fromIndex, int toIndex) const;

  // The index of a category or of a unit in a category's list, found without
  // regard to case, or -1.
  int categoryIndex(std::string_view name) const;
  int unitIndex(int categoryIndex, std::string_view name) const;

 private:
  struct Category {
    std::string name;
    std::vector<std::unique_ptr<TUnit>> owned;       // every unit the file named, in that order
    std::vector<TUnit*> units;                       // the unit list
    std::unordered_map<std::string, TUnit*> byName;  // every unit, by its name in lower case
  };
  struct FromDataTag {};

  TConvertList(FromDataTag, std::string_view data, ConversionReporter& reporter,
               const RegionalSettings& regional, LinkBudget budget);

  // Reads the data, parses it and finishes the categories; reports an error
  // that ends the load instead of passing it on.
  void loadReporting(const std::function<std::string()>& read);
  void parse(std::string_view data);
  void processLine(std::string_view line);
  Category& findOrAddCategory(const std::string& name);
  static TUnit* findOrAddUnit(Category& category, const std::string& name);
  void finish();
  void orderUnits(Category& category) const;
  const Category& categoryAt(int index) const;

  ConversionReporter* m_reporter;  // during the load only
  RegionalSettings m_regional;
  bool m_loaded = false;
  LinkBudget m_budget;  // what the load may still spend on links and on deriving them
  std::vector<std::unique_ptr<Category>> m_categories;  // sorted by name, ignoring case
};
