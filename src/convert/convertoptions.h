// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion.h"
#include "engine/number.h"
#include "engine/regionalsettings.h"

class TConvertList;

// The description of one factor text as the convert options dialog shows it.
struct FactorDescription {
  std::string factor;  // the number part, letter removed, as fed to the calculator
  SpecialConversion special = SpecialConversion::Factor;  // Factor for an ordinary factor
  int op = 0;        // 11 multiply or 10 divide; the previous operator for a special pair
  std::string text;  // "Multiply by 12", "Divide by 3", "Complex calculation"
};

// Reads a factor text for the dialog: x multiplies (operator 11), d divides
// (10), s names a special calculation whose code is the integer after the letter
// and keeps `previousOperator`. Any other letter raises "Invalid character in
// factor."; a number that cannot be read raises "'%s' is not a valid floating
// point value", a special code that is no integer "'%s' is not a valid integer
// value" (NumarillError). The text is "Complex calculation" for a special code
// above 0, otherwise "Multiply by %s" or "Divide by %s" with the number in the
// floating-point display form, followed by its short scientific form in
// brackets ("  (2e+6)") when it lies strictly between 10^6 and 10^18.
FactorDescription describeFactor(std::string_view factorText, int previousOperator,
                                 const RegionalSettings& regional);

// A number in the short scientific form of the factor description: one integer
// digit, at most two decimals with trailing zeros dropped, "e", the exponent's
// sign and its digits ("2e+6", "1.23e+7"). For positive finite numbers.
std::string shortScientific(Extended value, const RegionalSettings& regional);

// The convert options dialog without its widgets: the tree of categories and
// units to convert from, the list of units to convert to, the pair shown in
// words, the factor and the enabling of OK, Apply and Invert. The dialog sends
// every selection the user makes here and shows the result; the main window
// takes GetConversion() on OK and applies Factor, Special and Operator on Apply.
//
// The units of a category stand in the same order in the tree and in the list,
// so a unit's index among its siblings is its index in the list.
class ConvertOptions {
 public:
  // A node of the tree: a category (unit -1) or one of its units.
  struct Node {
    int category = -1;
    int unit = -1;
    bool isUnit() const { return unit >= 0; }
    bool operator==(const Node&) const = default;
  };
  // What OK hands to the main window: the conversion on the Convert key.
  using Conversion = ConversionSettings;
  struct Category {
    std::string name;
    std::vector<std::string> units;
  };

  // The list must have loaded; it must outlive this object.
  ConvertOptions(const TConvertList& list, const RegionalSettings& regional);

  // The tree's categories with their units, in the list's order.
  const std::vector<Category>& tree() const { return m_tree; }

  // Selects the unit `from` of `category` (both found without regard to case)
  // and, when it is there, the unit `to` in the list, and shows the pair. When
  // the category or the from-unit is missing nothing is selected.
  void Setup(std::string_view category, std::string_view from, std::string_view to);
  // The selected tree node changed. A unit of another category refills the list
  // with nothing selected; a unit of the same category keeps the list's
  // selection and shows the new pair; a category empties the list.
  void tvFromChange(Node node);
  // The user chose item `index` of the list: shows the pair when a unit is
  // selected in the tree.
  void lbToClick(int index);
  // Swaps the two units of the pair shown.
  void btnInvClick();

  // What the dialog shows.
  std::optional<Node> selectedNode() const { return m_node; }
  int CatIndex() const { return m_catIndex; }
  const std::vector<std::string>& toItems() const { return m_toItems; }
  int toIndex() const { return m_toIndex; }
  const std::string& nameText() const { return m_nameText; }
  const std::string& factorText() const { return m_factorText; }
  // OK, Apply and Invert: enabled exactly while a pair is shown with its factor.
  bool buttonsEnabled() const { return m_buttonsEnabled; }

  // The shown pair's factor, special code and operator.
  const std::string& Factor() const { return m_factor; }
  SpecialConversion Special() const { return m_special; }
  int Operator() const { return m_operator; }
  // The shown pair with its factor; nothing while no pair's factor is shown, so
  // that nothing is handed over for a pair whose factor failed.
  std::optional<Conversion> GetConversion() const;

 private:
  // Shows the pair and its factor. An error leaves the pair's name shown, the
  // factor line empty, the buttons disabled and the last good factor, special
  // code and operator in place, and is passed on.
  void ShowFactor(int fromIndex, int toIndex);
  void setButtons(bool enabled) { m_buttonsEnabled = enabled; }
  void fillToItems(int category);

  const TConvertList& m_list;
  RegionalSettings m_regional;
  std::vector<Category> m_tree;

  std::optional<Node> m_node;
  int m_catIndex = -1;
  std::vector<std::string> m_toItems;
  int m_toIndex = -1;
  std::string m_nameText;
  std::string m_factorText;
  bool m_buttonsEnabled = false;

  std::string m_factor;
  SpecialConversion m_special = SpecialConversion::Factor;
  int m_operator = 0;
};
