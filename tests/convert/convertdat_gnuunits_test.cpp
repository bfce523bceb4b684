// SPDX-License-Identifier: GPL-3.0-or-later
// Every factor of the shipped conversion data against an independent
// reference: GNU units (Debian package units, which scripts/packages.sh lists
// among the test packages). Each record, and each factor the loaded list offers
// between two units, must agree with it to 12 significant digits; the special
// calculations of the category "temperature" must agree with its temperature
// functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/convertline.h"
#include "convert/factortext.h"
#include "convert/tconvertlist.h"
#include "recordingreporter.h"

namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(NUMARILL_TEST_DATA) / ".." / ".." / "resources" / "convert.dat";

// Agreement to 12 significant digits: GNU units computes in double precision
// and prints 15 digits, our factors hold 18 or more.
constexpr double kTolerance = 1e-12;

struct UnitName {
  const char* category;
  const char* unit;        // as the data file names it
  const char* expression;  // what GNU units calls it
};

// Our units in GNU units' words. Where GNU units' plain name means something
// else, the table names the definition the data file follows.
const UnitName kNames[] = {
    {"length", "micrometers", "micrometer"},
    {"length", "nanometers", "nanometer"},
    {"length", "angstroms", "angstrom"},
    {"length", "mils", "mil"},
    {"length", "millimeters", "millimeter"},
    {"length", "centimeters", "centimeter"},
    {"length", "inches", "inch"},
    {"length", "decimeters", "decimeter"},
    {"length", "feet", "foot"},
    {"length", "yards", "yard"},
    {"length", "meters", "meter"},
    {"length", "fathoms", "fathom"},
    {"length", "rods", "rod"},
    {"length", "chains", "chain"},
    {"length", "furlongs", "furlong"},
    {"length", "kilometers", "kilometer"},
    {"length", "miles", "mile"},
    {"length", "nautical miles", "nauticalmile"},
    {"length", "astronomical units", "au"},
    {"length", "light years", "lightyear"},
    {"area", "square millimeters", "mm^2"},
    {"area", "square centimeters", "cm^2"},
    {"area", "square inches", "inch^2"},
    {"area", "square feet", "ft^2"},
    {"area", "square yards", "yd^2"},
    {"area", "square meters", "m^2"},
    {"area", "ares", "are"},
    {"area", "acres", "intacre"},  // 43560 international square feet, not the survey acre
    {"area", "hectares", "hectare"},
    {"area", "square kilometers", "km^2"},
    {"area", "square miles", "mile^2"},
    {"volume", "milliliters", "ml"},
    {"volume", "microliters", "microliter"},
    {"volume", "cubic centimeters", "cm^3"},
    {"volume", "us teaspoons", "usteaspoon"},
    {"volume", "us tablespoons", "ustablespoon"},
    {"volume", "cubic inches", "inch^3"},
    {"volume", "imperial fluid ounces", "brfloz"},
    {"volume", "us fluid ounces", "usfloz"},
    {"volume", "us cups", "uscup"},
    {"volume", "us pints", "uspint"},
    {"volume", "imperial pints", "brpint"},
    {"volume", "us quarts", "usquart"},
    {"volume", "liters", "liter"},
    {"volume", "imperial quarts", "brquart"},
    {"volume", "us gallons", "usgallon"},
    {"volume", "imperial gallons", "brgallon"},
    {"volume", "cubic feet", "ft^3"},
    {"volume", "oil barrels", "bbl"},
    {"volume", "cubic yards", "yd^3"},
    {"volume", "cubic meters", "m^3"},
    {"volume", "acre-feet", "intacre ft"},
    {"mass", "milligrams", "milligram"},
    {"mass", "micrograms", "microgram"},
    {"mass", "grains", "grain"},
    {"mass", "carats", "carat"},
    {"mass", "grams", "gram"},
    {"mass", "ounces", "ounce"},
    {"mass", "troy ounces", "troyounce"},
    {"mass", "pounds", "lb"},
    {"mass", "kilograms", "kg"},
    {"mass", "stones", "stone"},
    {"mass", "short tons", "shortton"},
    {"mass", "tonnes", "tonne"},
    {"mass", "long tons", "longton"},
    {"speed", "meters per hour", "m/hr"},
    {"speed", "inches per second", "inch/s"},
    {"speed", "feet per minute", "ft/min"},
    {"speed", "centimeters per second", "cm/s"},
    {"speed", "feet per second", "ft/s"},
    {"speed", "kilometers per hour", "km/hr"},
    {"speed", "miles per hour", "mile/hr"},
    {"speed", "knots", "knot"},
    {"speed", "meters per second", "m/s"},
    {"speed", "kilometers per second", "km/s"},
    {"speed", "miles per second", "mile/s"},
    {"time", "nanoseconds", "ns"},
    {"time", "microseconds", "microsecond"},
    {"time", "milliseconds", "ms"},
    {"time", "seconds", "s"},
    {"time", "minutes", "min"},
    {"time", "hours", "hr"},
    {"time", "days", "day"},
    {"time", "weeks", "week"},
    // GNU units' month, year, decade and century count tropical years; ours
    // count Julian years of 365.25 days.
    {"time", "months (30.4375 days)", "julianyear/12"},
    {"time", "years (365.25 days)", "julianyear"},
    {"time", "decades (3652.5 days)", "10 julianyear"},
    {"time", "centuries (36525 days)", "100 julianyear"},
    {"pressure", "pascals", "Pa"},
    {"pressure", "hectopascals", "hPa"},
    {"pressure", "millibars", "millibar"},
    {"pressure", "pounds per square foot", "lbf/ft^2"},
    {"pressure", "kilopascals", "kPa"},
    {"pressure", "torr", "torr"},
    {"pressure", "millimeters of mercury", "mmHg"},
    {"pressure", "inches of mercury", "inHg"},
    {"pressure", "pounds per square inch", "psi"},
    {"pressure", "bars", "bar"},
    {"pressure", "atmospheres", "atm"},
    {"pressure", "megapascals", "MPa"},
    {"energy", "joules", "J"},
    {"energy", "electronvolts", "eV"},
    {"energy", "ergs", "erg"},
    {"energy", "foot-pounds", "ft lbf"},
    {"energy", "calories", "calorie_th"},  // thermochemical
    {"energy", "kilojoules", "kJ"},
    {"energy", "british thermal units", "btu_IT"},  // International Table
    {"energy", "watt-hours", "Wh"},
    {"energy", "kilocalories", "kilocalorie_th"},
    {"energy", "megajoules", "MJ"},
    {"energy", "kilowatt-hours", "kWh"},
    {"power", "watts", "W"},
    {"power", "milliwatts", "mW"},
    {"power", "btus per hour", "btu_IT/hr"},
    {"power", "metric horsepower", "metrichorsepower"},
    {"power", "horsepower", "hp"},
    {"power", "kilowatts", "kW"},
    {"power", "megawatts", "MW"},
    {"power", "gigawatts", "GW"},
    {"force", "dynes", "dyne"},
    {"force", "poundals", "poundal"},
    {"force", "newtons", "N"},
    {"force", "pounds-force", "lbf"},
    {"force", "kilograms-force", "kgf"},
    {"force", "kilonewtons", "kN"},
    {"angle", "arcseconds", "arcsec"},
    {"angle", "arcminutes", "arcmin"},
    {"angle", "milliradians", "milliradian"},
    {"angle", "degrees", "degree"},
    {"angle", "gradians", "gon"},
    {"angle", "radians", "radian"},
    {"angle", "turns", "turn"},
    // GNU units' rpm is an angular speed (2 pi radians a minute); ours is one
    // cycle a minute, a sixtieth of a hertz.
    {"frequency", "revolutions per minute", "1/min"},
    {"frequency", "hertz", "Hz"},
    {"frequency", "kilohertz", "kHz"},
    {"frequency", "megahertz", "MHz"},
    {"frequency", "gigahertz", "GHz"},
    {"data storage", "bits", "bit"},
    {"data storage", "bytes", "byte"},
    {"data storage", "kilobits", "kilobit"},
    {"data storage", "kilobytes", "kilobyte"},
    {"data storage", "kibibytes", "kibibyte"},
    {"data storage", "megabits", "megabit"},
    {"data storage", "megabytes", "megabyte"},
    {"data storage", "mebibytes", "mebibyte"},
    {"data storage", "gigabits", "gigabit"},
    {"data storage", "gigabytes", "gigabyte"},
    {"data storage", "gibibytes", "gibibyte"},
    {"data storage", "terabytes", "terabyte"},
    {"data storage", "tebibytes", "tebibyte"},
    {"data storage", "petabytes", "petabyte"},
    {"data storage", "pebibytes", "pebibyte"},
};

// The temperature scales: GNU units writes the Fahrenheit and Celsius scales
// as functions (tempF(212) is a temperature) and the kelvin as a plain unit.
struct TemperatureName {
  const char* unit;
  const char* function;  // or nullptr for a plain unit
  const char* plain;
};
const TemperatureName kTemperatures[] = {
    {"degrees fahrenheit", "tempF", nullptr},
    {"degrees celsius", "tempC", nullptr},
    {"kelvins", nullptr, "K"},
};

// The special calculations that a factor text "s1" to "s6" stands for, as the
// Convert key carries them out (operators strictly from left to right).
double special(int code, double v) {
  switch (code) {
    case 1:
      return (v - 32) * 5 / 9;
    case 2:
      return v * 9 / 5 + 32;
    case 3:
      return v - 273.15;
    case 4:
      return v + 273.15;
    case 5:
      return (v - 32) * 5 / 9 + 273.15;
    case 6:
      return (v - 273.15) * 9 / 5 + 32;
    default:
      return std::nan("");
  }
}

std::optional<std::string> gnuUnitsName(const std::string& category, const std::string& unit) {
  for (const UnitName& n : kNames)
    if (category == n.category && unit == n.unit) return n.expression;
  return std::nullopt;
}

const TemperatureName* temperatureName(const std::string& unit) {
  for (const TemperatureName& t : kTemperatures)
    if (unit == t.unit) return &t;
  return nullptr;
}

// One question for GNU units: convert `have` into `want`. The answer is how
// many `want` make one `have` (for a temperature function, the temperature),
// which must be `expected`; `what` names the question in a failure.
struct Query {
  std::string have;
  std::string want;
  double expected;
  std::string what;
};

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string runShell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Asks GNU units every question, in its terse mode (one line per answer) with
// 15 digits, and returns its answer lines. The questions go on the command
// line of a few runs, a few hundred at a time, to stay within the length of
// one argument.
std::vector<std::string> askGnuUnits(const std::vector<Query>& queries) {
  constexpr std::size_t kPerRun = 200;
  std::vector<std::string> lines;
  for (std::size_t first = 0; first < queries.size(); first += kPerRun) {
    std::string command = "printf '%s\\n'";
    for (std::size_t i = first; i < std::min(queries.size(), first + kPerRun); ++i)
      command += " " + shellQuoted(queries[i].have) + " " + shellQuoted(queries[i].want);
    command += " | LC_ALL=C units --terse --digits 15 2>&1";
    const std::string output = runShell(command);
    for (std::string_view line : splitDataLines(output)) lines.emplace_back(line);
  }
  return lines;
}

class ShippedFactorsAgainstGnuUnits : public testing::Test {
 protected:
  void SetUp() override {
    if (runShell("command -v units").empty())
      GTEST_FAIL() << "GNU units is not installed: install the Debian package units "
                      "(scripts/test installs the test packages)";
    std::ifstream in(kShipped, std::ios::binary);
    ASSERT_TRUE(in) << kShipped;
    m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The records of the shipped file as the loader reads them: category, from,
  // to, factor.
  std::vector<std::vector<std::string>> records() const {
    std::vector<std::vector<std::string>> result;
    const std::vector<std::string_view> lines = splitDataLines(m_data);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      std::vector<std::string> fields = splitRecordFields(prepareRecordLine(lines[i]));
      if (!fields.empty() && fields[0] == "x") continue;
      EXPECT_GE(fields.size(), 4u) << lines[i];
      if (fields.size() >= 4) result.push_back(fields);
    }
    return result;
  }

  // Adds the question that checks a factor text from one unit to another.
  void askFactor(const std::string& category, const std::string& from, const std::string& to,
                 const std::string& factor, const std::string& what) {
    const std::optional<std::string> have = gnuUnitsName(category, from);
    const std::optional<std::string> want = gnuUnitsName(category, to);
    if (!have || !want) {
      ADD_FAILURE() << "no GNU units name for " << (have ? to : from) << " (" << category << ")";
      return;
    }
    const char letter = FactorText::operation(factor);
    const std::optional<Extended> number = FactorText::number(factor, ".");
    if ((letter != 'x' && letter != 'd') || !number) {
      ADD_FAILURE() << what << ": a factor that neither multiplies nor divides";
      return;
    }
    // x n: one `from` is n `to`; d n: one `from` is 1/n `to`.
    const auto expected = static_cast<double>(letter == 'x' ? *number : 1 / *number);
    m_queries.push_back({*have, *want, expected, what});
  }

  // Adds the questions that check a special calculation between two
  // temperature scales at a few temperatures.
  void askSpecial(const std::string& from, const std::string& to, const std::string& factor) {
    const TemperatureName* have = temperatureName(from);
    const TemperatureName* want = temperatureName(to);
    int code = 0;
    if (factor.size() == 2 && factor[0] == 's') code = factor[1] - '0';
    if (!have || !want || code < 1 || code > 6) {
      ADD_FAILURE() << "temperature " << from << " to " << to << " " << factor
                    << ": not a special calculation between known scales";
      return;
    }
    for (double v : {0.0, 36.6, 100.0, 451.0}) {
      char number[32];
      std::snprintf(number, sizeof number, "%g", v);
      const std::string given = have->function ? std::string(have->function) + "(" + number + ")"
                                               : std::string(number) + " " + have->plain;
      m_queries.push_back({given, want->function ? want->function : want->plain, special(code, v),
                           "temperature " + from + " to " + to + " " + factor + " at " + number});
    }
  }

  // Asks GNU units every question added and compares the answers.
  void compareAnswers() {
    const std::vector<std::string> answers = askGnuUnits(m_queries);
    ASSERT_EQ(answers.size(), m_queries.size())
        << "GNU units did not answer every question with one number (an unknown name or a "
           "conformability error); its answers:\n"
        << [&] {
             std::string all;
             for (const std::string& a : answers) all += a + "\n";
             return all;
           }();
    for (std::size_t i = 0; i < answers.size(); ++i) {
      const Query& q = m_queries[i];
      SCOPED_TRACE(q.what + " (GNU units: " + q.have + " in " + q.want + ")");
      double answer = 0;
      const char* end = answers[i].data() + answers[i].size();
      const auto [ptr, ec] = std::from_chars(answers[i].data(), end, answer);
      ASSERT_TRUE(ec == std::errc() && ptr == end) << "answer: " << answers[i];
      EXPECT_LE(std::fabs(answer - q.expected), kTolerance * std::max(1.0, std::fabs(answer)))
          << "ours " << q.expected << ", GNU units " << answers[i];
    }
  }

  std::string m_data;
  std::vector<Query> m_queries;
};

TEST_F(ShippedFactorsAgainstGnuUnits, EveryRecord) {
  int specials = 0;
  for (const std::vector<std::string>& r : records()) {
    const std::string what = r[0] + ": " + r[1] + " to " + r[2] + " " + r[3];
    if (r[0] == "temperature") {
      askSpecial(r[1], r[2], r[3]);
      ++specials;
    } else {
      askFactor(r[0], r[1], r[2], r[3], what);
    }
  }
  EXPECT_EQ(specials, 6);
  EXPECT_GT(m_queries.size(), 150u);
  compareAnswers();
}

TEST_F(ShippedFactorsAgainstGnuUnits, EveryDerivedFactor) {
  // The factors the list derives between the units that no record joins,
  // written with their 18 significant digits, must be as precise.
  RecordingReporter reporter;
  const TConvertList list(kShipped, reporter, RegionalSettings{});
  ASSERT_TRUE(list.Loaded());
  for (int c = 0; c < list.CategoryCount(); ++c) {
    const std::string category = list.CategoryName(c);
    if (category == "temperature") continue;
    std::vector<UnitEntry> units;
    list.GetUnits(c, units);
    for (std::size_t i = 0; i < units.size(); ++i)
      for (std::size_t j = 0; j < units.size(); ++j) {
        if (i == j) continue;
        const std::string factor = list.GetFactor(c, int(i), int(j));
        askFactor(category, units[i].name, units[j].name, factor,
                  category + ": " + units[i].name + " to " + units[j].name + " " + factor);
      }
  }
  EXPECT_GT(m_queries.size(), 1000u);
  compareAnswers();
}

}  // namespace
