// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the conversion data: categories of many units, declared the ways a
// data file declares them. Every unit ends linked to every other one, so a
// category of n units holds n × (n - 1) links.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "convert/categorylinker.h"
#include "convert/tconvertlist.h"

namespace {

class SilentReporter : public ConversionReporter {
 public:
  void report(const std::string&, MessageIcon) override {}
};

std::string unitName(int i) { return "unit " + std::to_string(i); }

// Every unit declared against the first one, as the shipped file does.
std::string star(int units) {
  std::string text = "header\nheader\n";
  for (int i = 1; i < units; ++i)
    text += "n\t" + unitName(0) + "\t" + unitName(i) + "\tx" + std::to_string(i + 1) + ".5\n";
  return text;
}

// Each unit declared against the one before.
std::string chain(int units) {
  std::string text = "header\nheader\n";
  for (int i = 0; i + 1 < units; ++i)
    text += "n\t" + unitName(i) + "\t" + unitName(i + 1) + "\tx1.0625\n";
  return text;
}

// Each unit declared against a random earlier one.
std::string tree(int units) {
  std::mt19937 random(7);
  std::string text = "header\nheader\n";
  for (int i = 1; i < units; ++i)
    text += "n\t" + unitName(int(random() % unsigned(i))) + "\t" + unitName(i) + "\tx1." +
            std::to_string(1 + random() % 9) + "\n";
  return text;
}

void load(benchmark::State& state, const std::string& data) {
  for (auto _ : state) {
    SilentReporter reporter;
    TConvertList list = TConvertList::fromData(data, reporter, RegionalSettings{});
    if (!list.Loaded()) state.SkipWithError("the data did not load");
    benchmark::DoNotOptimize(list);
  }
  state.counters["links"] = double(state.range(0)) * double(state.range(0) - 1);
}

void BM_LoadStar(benchmark::State& state) { load(state, star(int(state.range(0)))); }
void BM_LoadChain(benchmark::State& state) { load(state, chain(int(state.range(0)))); }
void BM_LoadTree(benchmark::State& state) { load(state, tree(int(state.range(0)))); }

// The linker alone on a category already read, with the steps it counts
// against the load's budget: for a star or a chain they grow with the square
// of the unit count (the counter "steps/n²" stays flat), where the passes as
// written grow with its cube.
void link(benchmark::State& state, bool asChain) {
  const int n = int(state.range(0));
  std::uint64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<TUnit>> owned;
    std::vector<TUnit*> units;
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<TUnit>(unitName(i), i));
      units.push_back(owned.back().get());
    }
    for (int i = 1; i < n; ++i) {
      TUnit* from = asChain ? units[std::size_t(i - 1)] : units[0];
      const std::string factor = "x1.0625";
      from->AddLink(units[std::size_t(i)], factor, 1.0625L);
      units[std::size_t(i)]->AddInverseLink(from, factor, 1.0625L);
    }
    LinkBudget budget;
    state.ResumeTiming();
    CategoryLinker(units, "n", RegionalSettings{}, budget).run();
    steps = LinkBudget::kMaxSteps - budget.steps;
    state.PauseTiming();
    owned.clear();
    state.ResumeTiming();
  }
  state.counters["steps"] = double(steps);
  state.counters["steps/n²"] = double(steps) / (double(n) * double(n));
}

void BM_LinkStar(benchmark::State& state) { link(state, false); }
void BM_LinkChain(benchmark::State& state) { link(state, true); }

}  // namespace

BENCHMARK(BM_LoadStar)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChain)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTree)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStar)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkChain)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
