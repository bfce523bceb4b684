// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertoptions.h"

#include <charconv>
#include <cstdlib>

#include "base/numarillerror.h"
#include "engine/decimaldigits.h"
#include "engine/numberformat.h"
#include "engine/textvalue.h"
#include "factortext.h"
#include "tconvertlist.h"

namespace {

// The op values describeFactor gives to x and d factors.
constexpr int kMultiply = 11;
constexpr int kDivide = 10;

// Bounds of the bracketed short form, both excluded.
constexpr Extended kShortFormAbove = 1e6L;
// Values strictly between these get the short form: 12 and 1e6 do not, 2.5e7 does.
constexpr Extended kShortFormBelow = 1e18L;

// Takes an optional leading plus, then what std::from_chars reads as an int, which must fill the
// text: "+3" gives 3, "-1" gives -1, while "", " 3", "3a" and an out-of-range number throw.
int specialCode(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || error != std::errc() || stop != end)
    throw NumarillError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

}  // namespace

// Rounds to three significant digits; a single remaining digit is written without a decimal
// separator.
std::string shortScientific(Extended value, const RegionalSettings& regional) {
  const DecimalDigits d = roundSignificant(roundTo18Digits(value), 3);
  if (d.isZero()) return "0e+0";
  std::string text(1, d.digits.front());
  if (d.digits.size() > 1) {
    text += regional.decimalSeparator;
    text += d.digits.substr(1);
  }
  text += d.exponent < 0 ? "e-" : "e+";
  text += std::to_string(std::abs(d.exponent));
  return text;
}

FactorDescription describeFactor(std::string_view factorText, int previousOperator,
                                 const RegionalSettings& regional) {
  FactorDescription d;
  d.op = previousOperator;
  // The first character is the operation letter and the rest the number; an empty text has an
  // empty rest.
  const std::string_view rest = factorText.empty() ? factorText : factorText.substr(1);
  // An 's' factor changes no operator, so d.op stays previousOperator.
  switch (FactorText::operation(factorText)) {
    case 'd':
      d.op = kDivide;
      break;
    case 's':
      // Any code is cast as it is, so a negative code or one above 6 passes through unchanged.
      d.special = SpecialConversion(specialCode(rest));
      break;
    case 'x':
      d.op = kMultiply;
      break;
    default:
      throw NumarillError("Invalid character in factor.");
  }
  d.factor = std::string(rest);
  // The rest must read as a number for every letter, the 's' codes included.
  const std::optional<Extended> value = TextToValue(rest, regional.decimalSeparator);
  if (!value) throw NumarillError(FactorText::invalidNumberMessage(rest));
  // A special code of zero or less is described by its number, and any op other than kMultiply, a
  // kept previousOperator included, reads as "Divide by".
  if (int(d.special) > 0)
    d.text = "Complex calculation";
  else
    d.text = (d.op == kMultiply ? "Multiply by " : "Divide by ") +
             FormatNumber(DisplayMode::Float, *value, regional);
  // The short form is appended whatever the description says, "Complex calculation" included.
  if (*value > kShortFormAbove && *value < kShortFormBelow)
    d.text += "  (" + shortScientific(*value, regional) + ")";
  return d;
}

ConvertOptions::ConvertOptions(const TConvertList& list, const RegionalSettings& regional)
    : m_list(list), m_regional(regional) {
  std::vector<UnitEntry> units;
  for (int c = 0; c < list.CategoryCount(); ++c) {
    Category category{list.CategoryName(c), {}};
    list.GetUnits(c, units);
    for (const UnitEntry& unit : units) category.units.push_back(unit.name);
    m_tree.push_back(std::move(category));
  }
}

// m_catIndex is reset first so that tvFromChange refills the target list even for the category
// already shown; an unknown category or unit returns with only that reset done.
void ConvertOptions::Setup(std::string_view category, std::string_view from, std::string_view to) {
  m_catIndex = -1;
  const int c = m_list.categoryIndex(category);
  const int unit = c < 0 ? -1 : m_list.unitIndex(c, from);
  if (unit < 0) return;
  tvFromChange({c, unit});
  // The list holds the category's units in the tree's order.
  const int index = m_list.unitIndex(c, to);
  m_toIndex = index;
  // When the target unit is unknown, m_toIndex stays -1 and the buttons stay off as tvFromChange
  // left them.
  if (index != -1) lbToClick(index);
}

void ConvertOptions::fillToItems(int category) {
  m_toItems = m_tree[static_cast<std::size_t>(category)].units;
  m_toIndex = -1;
}

// Entering another category clears the texts and the target selection; within the same category
// m_toIndex is kept, so choosing a new source unit shows the factor to the same target at once.
void ConvertOptions::tvFromChange(Node node) {
  const bool known =
      node.category >= 0 && node.category < static_cast<int>(m_tree.size()) &&
      node.unit < static_cast<int>(m_tree[static_cast<std::size_t>(node.category)].units.size());
  if (!known) return;
  m_node = node;
  if (node.isUnit()) {
    if (node.category != m_catIndex) {
      m_nameText.clear();
      m_factorText.clear();
      m_catIndex = node.category;
      fillToItems(node.category);
    }
    if (m_toIndex < 0) {
      setButtons(false);
      return;
    }
    setButtons(true);
    ShowFactor(node.unit, m_toIndex);
  } else {
    setButtons(false);
    m_nameText.clear();
    m_factorText.clear();
    m_catIndex = -1;
    m_toItems.clear();
    m_toIndex = -1;
  }
}

void ConvertOptions::lbToClick(int index) {
  m_toIndex = index >= 0 && index < static_cast<int>(m_toItems.size()) ? index : -1;
  if (m_node && m_node->isUnit() && m_toIndex >= 0) {
    setButtons(true);
    ShowFactor(m_node->unit, m_toIndex);
  } else {
    setButtons(false);
  }
}

void ConvertOptions::btnInvClick() {
  if (!m_node || !m_node->isUnit() || m_toIndex < 0) return;
  const int from = m_node->unit;
  const int to = m_toIndex;
  // The old source becomes the target; the category is unchanged, so tvFromChange keeps this index
  // and shows the inverse factor.
  m_toIndex = from;
  tvFromChange({m_node->category, to});
}

void ConvertOptions::ShowFactor(int fromIndex, int toIndex) {
  const Category& category = m_tree[static_cast<std::size_t>(m_catIndex)];
  m_nameText = "From " + category.units[static_cast<std::size_t>(fromIndex)] + " to " +
               m_toItems[static_cast<std::size_t>(toIndex)];
  try {
    const std::string text = m_list.GetFactor(m_catIndex, fromIndex, toIndex);
    // m_operator is passed as the previous operator, so an 's' factor keeps the operator of the
    // factor shown before it.
    const FactorDescription d = describeFactor(text, m_operator, m_regional);
    m_factor = d.factor;
    m_special = d.special;
    m_operator = d.op;
    m_factorText = d.text;
  } catch (...) {
    // A failure leaves no factor text and the buttons off before it propagates, so GetConversion
    // then returns nothing.
    m_factorText.clear();
    setButtons(false);
    throw;
  }
}

std::optional<ConvertOptions::Conversion> ConvertOptions::GetConversion() const {
  // Nothing until a unit and a target are chosen and the buttons are on.
  if (!m_buttonsEnabled || !m_node || !m_node->isUnit() || m_toIndex < 0) return std::nullopt;
  const Category& category = m_tree[static_cast<std::size_t>(m_catIndex)];
  return Conversion{category.name,
                    category.units[static_cast<std::size_t>(m_node->unit)],
                    m_toItems[static_cast<std::size_t>(m_toIndex)],
                    m_factor,
                    m_special,
                    m_operator};
}
