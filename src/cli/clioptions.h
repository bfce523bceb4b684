// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/numberformat.h"
#include "engine/regionalsettings.h"

// What the command line of numarill-cli asks for.
struct CliOptions {
  std::vector<std::string> lines;  // from -e, in order
  std::optional<std::string> script;
  std::optional<DisplayMode> format;  // --format N, one of the View menu's five
  std::optional<std::string> decimal;
  std::optional<std::string> thousands;
  std::optional<std::string> currency;
  std::optional<int> currencyPositive;
  std::optional<int> currencyNegative;
  bool quiet = false;
  bool trace = false;
  bool help = false;
  bool version = false;                    // --version
  std::optional<std::string> printFile;    // --print FILE
  bool csv = false;                        // --csv: --print writes CSV
  std::optional<std::string> convertData;  // --convert-data FILE
  bool about = false;                      // --about [FILE]
  std::optional<std::string> aboutFile;

  // The regional settings: the locale's, with the overrides applied.
  RegionalSettings regional(const RegionalSettings& fromLocale) const;
};

struct CliOptionsResult {
  CliOptions options;
  std::string error;  // empty when the arguments were understood
};

CliOptionsResult parseCliOptions(const std::vector<std::string>& args);

// Checks the regional overrides against each other and against the locale's
// values they join: a thousands separator or currency symbol is skipped when a
// shown number is copied or pasted, so it may hold no character that types a
// key (a digit, "e", a sign, an operator, "(" or the decimal separator), and
// none of the three may hold a control character. Empty when they are sound,
// else the message.
std::string regionalOptionsError(const CliOptions& options, const RegionalSettings& fromLocale);

extern const char* const kCliUsage;
