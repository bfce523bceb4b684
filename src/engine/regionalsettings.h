// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The user's regional number conventions. The engine receives them as a plain
// value; the programs fill it from the C library locale at start, tests build it
// by hand. Number text conversion never reads the C library's global locale.
struct RegionalSettings {
  std::string decimalSeparator = ".";  // one character (UTF-8)
  std::string thousandsSeparator = ",";
  std::string currencySymbol = "$";
  // Positive currency pattern 0..3: "$1", "1$", "$ 1", "1 $".
  int positiveCurrencyPattern = 0;
  // Negative currency pattern 0..15: "($1)", "-$1", "$-1", "$1-", "(1$)", "-1$",
  // "1-$", "1$-", "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)".
  int negativeCurrencyPattern = 0;

  // Reads LC_NUMERIC and LC_MONETARY of the current C library locale (the caller
  // has run setlocale(LC_ALL, "")). Fields the locale leaves empty fall back to
  // the defaults above, so the C/POSIX locale gives ".", ",", "$", 0 and 0.
  static RegionalSettings fromCurrentLocale();

  bool operator==(const RegionalSettings&) const = default;
};

// Maps the C library's monetary layout onto the four positive and sixteen
// negative patterns. Exposed for tests; fromCurrentLocale() uses it.
int positiveCurrencyPatternFor(int csPrecedes, int sepBySpace);
int negativeCurrencyPatternFor(int csPrecedes, int sepBySpace, int signPosn);
