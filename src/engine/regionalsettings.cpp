// SPDX-License-Identifier: GPL-3.0-or-later
#include "regionalsettings.h"

#include <climits>
#include <clocale>

int positiveCurrencyPatternFor(int csPrecedes, int sepBySpace) {
  const bool before = csPrecedes == 1;
  const bool space = sepBySpace == 1 || sepBySpace == 2;
  if (before) return space ? 2 : 0;
  return space ? 3 : 1;
}

int negativeCurrencyPatternFor(int csPrecedes, int sepBySpace, int signPosn) {
  const bool before = csPrecedes == 1;
  const bool space = sepBySpace == 1 || sepBySpace == 2;
  switch (signPosn) {
    case 0:  // parentheses around number and symbol
      if (before) return space ? 14 : 0;
      return space ? 15 : 4;
    case 2:  // sign after number and symbol
      if (before) return space ? 11 : 3;
      return space ? 10 : 7;
    case 3:  // sign right before the symbol
      if (before) return space ? 9 : 1;
      return space ? 13 : 6;
    case 4:  // sign right after the symbol
      if (before) return space ? 12 : 2;
      return space ? 10 : 7;
    case 1:  // sign before number and symbol
    default:
      if (before) return space ? 9 : 1;
      return space ? 8 : 5;
  }
}

RegionalSettings RegionalSettings::fromCurrentLocale() {
  RegionalSettings r;
  const std::lconv* lc = std::localeconv();
  if (lc == nullptr) return r;
  if (lc->decimal_point && *lc->decimal_point) r.decimalSeparator = lc->decimal_point;
  if (lc->thousands_sep && *lc->thousands_sep) r.thousandsSeparator = lc->thousands_sep;
  if (lc->currency_symbol && *lc->currency_symbol) r.currencySymbol = lc->currency_symbol;
  // The C locale leaves the monetary layout undefined (CHAR_MAX): keep the defaults.
  if (lc->p_cs_precedes != CHAR_MAX)
    r.positiveCurrencyPattern = positiveCurrencyPatternFor(lc->p_cs_precedes, lc->p_sep_by_space);
  if (lc->n_cs_precedes != CHAR_MAX)
    r.negativeCurrencyPattern =
        negativeCurrencyPatternFor(lc->n_cs_precedes, lc->n_sep_by_space, lc->n_sign_posn);
  return r;
}
