// SPDX-License-Identifier: GPL-3.0-or-later
#include "clioptions.h"

#include <charconv>
#include <utility>

// Turns the numarill-cli argument list into a CliOptions record and checks the regional overrides
// against the locale they join. parseCliOptions walks the arguments once, consuming an option's
// value as it goes, and stops at the first error, which it reports in the result's error text.
// Once every argument is read, it checks which options may be combined. regionalOptionsError is a
// separate later step: it merges the overrides into the locale's settings through
// CliOptions::regional and checks the merged values.
const char* const kCliUsage =
    "Usage: numarill-cli [OPTIONS] [SCRIPT]\n"
    "Reads calculator keys and commands from each -e LINE, else from SCRIPT, else from\n"
    "standard input (interactive on a terminal).\n"
    "\n"
    "Options:\n"
    "  -e LINE              feed one input line (may be repeated)\n"
    "  --format N           display format: 0 floating point, 1-3 fixed with 2-4 decimals,\n"
    "                       4 currency\n"
    "  --decimal C          decimal separator (one character)\n"
    "  --thousands S        thousands separator\n"
    "  --currency S         currency symbol\n"
    "  --currency-pos N     positive currency pattern 0-3\n"
    "  --currency-neg N     negative currency pattern 0-15\n"
    "  --quiet              do not print tape lines as they are emitted\n"
    "  --trace              print code, display and outcome after each event\n"
    "  --print FILE         print the text export of a tape file and exit\n"
    "  --csv                with --print: print the tape file as CSV\n"
    "  --convert-data FILE  conversion data file (default: convert.dat beside the program)\n"
    "  --about [FILE]       print the About box of FILE (default: this program) and exit\n"
    "  -h, --help           show this help and exit\n"
    "  --version            show the version and the license and exit\n";

namespace {

// Accepts only a whole decimal int: "3x" leaves ptr short of end, a value out of int range sets an
// error code, and an empty text is refused.
bool parseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The number of UTF-8 characters in a text.
std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the three bytes of "€"
  // count as one character.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// Only C0 controls and DEL are caught; bytes of 0x80 and up pass, so multibyte UTF-8 text is
// allowed.
bool holdsControlCharacter(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// Whether a text shown beside the digits would type a key when the number is
// copied or pasted.
bool typesAKey(const std::string& text, const std::string& decimal) {
  // The decimal separator is searched for only when it is non-empty, since find of an empty text
  // matches at position 0.
  return text.find_first_of("0123456789eE+-*/^=(") != std::string::npos ||
         (!decimal.empty() && text.find(decimal) != std::string::npos);
}

}  // namespace

// The first failure wins, in this order: control characters, then key-typing characters, then
// clashes with the locale. The checks use the merged settings, so --thousands "." is refused when
// the decimal separator in effect is ".".
std::string regionalOptionsError(const CliOptions& o, const RegionalSettings& fromLocale) {
  const RegionalSettings r = o.regional(fromLocale);
  const char* const keys =
      " cannot hold a digit, \"e\", any of + - * / ^ = ( or the decimal separator";
  // Each pair holds a pointer to an optional; *value tests whether the option was given at all.
  for (const auto& [name, value] :
       {std::pair{"--decimal", &o.decimal}, std::pair{"--thousands", &o.thousands},
        std::pair{"--currency", &o.currency}}) {
    if (*value && holdsControlCharacter(**value))
      return "option " + std::string(name) + " cannot hold a control character";
  }
  if (o.thousands && typesAKey(*o.thousands, r.decimalSeparator))
    return std::string("option --thousands") + keys;
  if (o.currency && typesAKey(*o.currency, r.decimalSeparator))
    return std::string("option --currency") + keys;
  // A decimal separator given alone may clash with the locale's other values.
  if (o.decimal && r.thousandsSeparator.find(*o.decimal) != std::string::npos)
    return "option --decimal \"" + *o.decimal +
           "\" is the locale's thousands separator; give --thousands too";
  // If --currency was given, r holds that symbol, and it has already been refused for holding the
  // decimal separator; so this check can only fail on the locale's own symbol.
  if (o.decimal && r.currencySymbol.find(*o.decimal) != std::string::npos)
    return "option --decimal \"" + *o.decimal +
           "\" is in the locale's currency symbol; give --currency too";
  return {};
}

// Each override that was given replaces the locale's field, and the others keep the locale's
// value.
RegionalSettings CliOptions::regional(const RegionalSettings& fromLocale) const {
  RegionalSettings r = fromLocale;
  if (decimal) r.decimalSeparator = *decimal;
  if (thousands) r.thousandsSeparator = *thousands;
  if (currency) r.currencySymbol = *currency;
  if (currencyPositive) r.positiveCurrencyPattern = *currencyPositive;
  if (currencyNegative) r.negativeCurrencyPattern = *currencyNegative;
  return r;
}

CliOptionsResult parseCliOptions(const std::vector<std::string>& args) {
  CliOptionsResult result;
  CliOptions& o = result.options;
  // Stores the message and returns the result with every option read so far.
  auto fail = [&](const std::string& message) {
    result.error = message;
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Consumes the next argument by advancing i past it; it fails when the option is the last
    // argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // The bounds are inclusive, and the value is stored only when it is an integer inside them.
    auto number = [&](int low, int high, std::optional<int>& out) {
      std::string text;
      int n = 0;
      if (!value(text) || !parseInt(text, n) || n < low || n > high) return false;
      out = n;
      return true;
    };
    std::string text;
    if (arg == "-e") {
      if (!value(text)) return fail("option -e needs a line");
      o.lines.push_back(text);
    } else if (arg == "--format") {
      std::optional<int> code;
      if (!number(0, 4, code)) return fail("option --format needs a number from 0 to 4");
      o.format = displayModeFromCode(*code);
    } else if (arg == "--decimal") {
      // The separator may be several bytes of UTF-8, but it must be exactly one character.
      if (!value(text) || characterCount(text) != 1)
        return fail("option --decimal needs exactly one character");
      if (text.find_first_of("0123456789eE+- \t") != std::string::npos)
        return fail("option --decimal cannot be a digit, a sign, a blank or \"e\"");
      o.decimal = text;
    } else if (arg == "--thousands") {
      if (!value(text)) return fail("option --thousands needs a text");
      o.thousands = text;
    } else if (arg == "--currency") {
      if (!value(text)) return fail("option --currency needs a text");
      o.currency = text;
    } else if (arg == "--currency-pos") {
      if (!number(0, 3, o.currencyPositive))
        return fail("option --currency-pos needs a number from 0 to 3");
    } else if (arg == "--currency-neg") {
      if (!number(0, 15, o.currencyNegative))
        return fail("option --currency-neg needs a number from 0 to 15");
    } else if (arg == "--quiet") {
      o.quiet = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--print") {
      if (!value(text)) return fail("option --print needs a file");
      o.printFile = text;
    } else if (arg == "--csv") {
      o.csv = true;
    } else if (arg == "--convert-data") {
      if (!value(text)) return fail("option --convert-data needs a file");
      o.convertData = text;
    } else if (arg == "--about") {
      o.about = true;
      // The file is optional: "--about --help" leaves aboutFile empty and lets --help be read as
      // an option of its own.
      if (i + 1 < args.size() && !args[i + 1].starts_with("-")) o.aboutFile = args[++i];
    } else if (arg == "-h" || arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg.starts_with("-") && arg != "-") {
      return fail("unknown option " + arg);
    } else if (o.script) {
      return fail("only one SCRIPT may be given");
    } else {
      o.script = arg;
    }
  }
  // Nothing given is left unused without a word.
  const bool input = o.script || !o.lines.empty();
  // The checks on combinations run after the loop, so the order in which options are given makes
  // no difference; --help and --version may go with anything.
  if (o.printFile && o.about) return fail("options --print and --about cannot be given together");
  if (o.printFile && input) return fail("option --print takes no SCRIPT and no -e");
  if (o.csv && !o.printFile) return fail("option --csv needs --print");
  if (o.about && input) return fail("option --about takes no SCRIPT and no -e");
  if (o.script && !o.lines.empty()) return fail("a SCRIPT cannot be given with -e");
  return result;
}
