// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/categorylinker.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/numarillerror.h"
#include "literalpasses.h"

namespace {

struct Record {
  int from;
  int to;
  std::string factor;
};

// The units of one category, built from records as the data file's loader
// builds them: units in the order the records first name them, each record
// adding its link and the inverse unless a link is there already.
struct Category {
  std::vector<std::unique_ptr<TUnit>> owned;
  std::vector<TUnit*> units;

  Category(const std::vector<Record>& records, const RegionalSettings& regional) {
    std::vector<TUnit*> byNumber;
    const auto unit = [&](int number) {
      if (std::size_t(number) >= byNumber.size()) byNumber.resize(std::size_t(number) + 1);
      TUnit*& u = byNumber[std::size_t(number)];
      if (!u) {
        owned.push_back(std::make_unique<TUnit>("u" + std::to_string(number), int(owned.size())));
        u = owned.back().get();
        units.push_back(u);
      }
      return u;
    };
    for (const Record& r : records) {
      const Extended number = *FactorText::number(r.factor, regional.decimalSeparator);
      TUnit* from = unit(r.from);
      TUnit* to = unit(r.to);
      from->AddLink(to, r.factor, number);
      to->AddInverseLink(from, r.factor, number);
    }
  }
};

// What deriving left: every unit's links in order (factor text, target and
// number), the passes, or the error that ended it.
struct Outcome {
  std::vector<std::vector<std::string>> links;
  int passes = 0;
  std::string error;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  if (!o.error.empty()) return out << "error: " << o.error;
  out << o.passes << " passes";
  for (std::size_t u = 0; u < o.links.size(); ++u) {
    out << "\n  unit " << u << ":";
    for (const std::string& link : o.links[u]) out << ' ' << link;
  }
  return out;
}

template <typename Derive>
Outcome derive(const std::vector<Record>& records, const RegionalSettings& regional,
               Derive deriveLinks) {
  Category category(records, regional);
  Outcome outcome;
  try {
    outcome.passes = deriveLinks(category.units);
  } catch (const NumarillError& e) {
    outcome.error = e.what();
    return outcome;
  }
  for (const TUnit* unit : category.units) {
    std::vector<std::string>& links = outcome.links.emplace_back();
    for (const UnitLink& link : unit->Links) {
      char number[64];
      std::snprintf(number, sizeof number, "%La", link.number);
      links.push_back(std::string(unit->factorOf(link)) + ">" + link.target->Name + "=" + number);
    }
  }
  return outcome;
}

Outcome linked(const std::vector<Record>& records, const RegionalSettings& regional) {
  return derive(records, regional, [&](const std::vector<TUnit*>& units) {
    LinkBudget budget;
    CategoryLinker linker(units, "n", regional, budget);
    linker.run();
    return linker.passes();
  });
}

Outcome literal(const std::vector<Record>& records, const RegionalSettings& regional) {
  return derive(records, regional, [&](const std::vector<TUnit*>& units) {
    return runLiteralPasses(units, regional);
  });
}

// Random categories of a few units. Most factors multiply or divide by
// ordinary numbers; a few are special codes, and with `hazards` a few are the
// numbers that make compositions fail: zero, negative, and numbers so large or
// small that their products or quotients overflow or do not read back.
class RandomCategories {
 public:
  explicit RandomCategories(unsigned seed) : m_random(seed) {}

  std::vector<Record> next(int maxUnits, bool hazards, const std::string& separator) {
    const int units = 2 + int(m_random() % unsigned(maxUnits - 1));
    std::vector<Record> records;
    if (m_random() % 2 == 0) {
      // A tree: each further unit is linked with one named before, in either
      // direction; then a few extra records.
      for (int u = 1; u < units; ++u) {
        const int other = int(m_random() % unsigned(u));
        if (m_random() % 2)
          records.push_back({other, u, factor(hazards, separator)});
        else
          records.push_back({u, other, factor(hazards, separator)});
      }
      for (unsigned extra = m_random() % 3; extra > 0; --extra)
        records.push_back(anyPair(units, hazards, separator));
    } else {
      for (unsigned count = 1 + m_random() % unsigned(2 * units + 2); count > 0; --count)
        records.push_back(anyPair(units, hazards, separator));
    }
    return records;
  }

 private:
  Record anyPair(int units, bool hazards, const std::string& separator) {
    return {int(m_random() % unsigned(units)), int(m_random() % unsigned(units)),
            factor(hazards, separator)};
  }

  std::string factor(bool hazards, const std::string& separator) {
    static const char* const ordinary[] = {"1",    "2",     "3",      "12",         "0.5",
                                           "2.54", "7.25",  "1e10",   "1e-5",       "0.3048",
                                           "1760", "1e300", "1e-300", "3.785411784"};
    static const char* const hazardous[] = {
        "0", "-4", "-0.5", "1e4000", "1e-4000", "1.18973149535723176502e4932", "1e2466", "1e-2466"};
    const unsigned pick = m_random() % 100;
    std::string letter = pick < 46 ? "x" : pick < 92 ? "d" : pick < 97 ? "s" : "q";
    std::string number = hazards && m_random() % 8 == 0
                             ? hazardous[m_random() % std::size(hazardous)]
                             : ordinary[m_random() % std::size(ordinary)];
    if (const std::size_t stop = number.find('.'); stop != std::string::npos)
      number.replace(stop, 1, separator);
    return letter + number;
  }

  std::mt19937 m_random;
};

// One run of random categories: how many, of how many units at most, whether
// with the numbers that make compositions fail, and under which separator.
struct RandomRun {
  const char* name;
  int cases;
  int maxUnits;
  bool hazards;
  const char* decimalSeparator;
  unsigned seed;
};

void PrintTo(const RandomRun& run, std::ostream* out) { *out << run.name; }

class MatchesTheLiteralPasses : public testing::TestWithParam<RandomRun> {};

TEST_P(MatchesTheLiteralPasses, LinksTextsOrderPassesAndFirstError) {
  // Small categories of every shape: the same links, texts, numbers, order,
  // passes and first error as the passes as written.
  const RandomRun& run = GetParam();
  RegionalSettings regional;
  regional.decimalSeparator = run.decimalSeparator;
  regional.thousandsSeparator = run.decimalSeparator == std::string(",") ? "." : ",";
  RandomCategories random(run.seed);
  int failed = 0;
  int derived = 0;
  for (int i = 0; i < run.cases; ++i) {
    const std::vector<Record> records =
        random.next(run.maxUnits, run.hazards, run.decimalSeparator);
    const Outcome expected = literal(records, regional);
    const Outcome actual = linked(records, regional);
    if (!expected.error.empty()) ++failed;
    if (expected.passes > 1) ++derived;
    if (actual != expected) {
      std::string text;
      for (const Record& r : records)
        text += "\n  u" + std::to_string(r.from) + " u" + std::to_string(r.to) + " " + r.factor;
      ADD_FAILURE() << "case " << i << ", records:" << text << "\nexpected " << expected
                    << "\nactual " << actual;
      return;
    }
  }
  // Both kinds of outcome were met often enough to mean something.
  EXPECT_GT(derived, run.cases / 4);
  if (run.hazards) {
    EXPECT_GT(failed, run.cases / 20);
  }
}

const RandomRun kRuns[] = {
    {"SmallCategories", 2500, 8, false, ".", 1},
    {"LargerCategories", 100, 24, false, ".", 2},
    {"FailingCompositions", 2500, 8, true, ".", 3},
    {"DecimalComma", 600, 10, true, ",", 4},
};

INSTANTIATE_TEST_SUITE_P(CategoryLinker, MatchesTheLiteralPasses, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RandomRun>& row) {
                           return row.param.name;
                         });

}  // namespace
