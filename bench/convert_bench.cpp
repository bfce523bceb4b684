// Loading the conversion data: categories of many units, declared the ways a
// data file declares them. Every unit ends linked to every other one, so a
// category of n units holds n × (n - 1) links.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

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

}  // namespace

BENCHMARK(BM_LoadStar)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChain)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTree)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
