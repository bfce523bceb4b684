// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/keytext.h"
#include "engine/enginecontext.h"
#include "engine/machine.h"

namespace {

// A tape that keeps only a count, so the benchmark measures the step itself.
template <class Num>
class BasicCountingTape : public BasicUnseenTapeSink<Num> {
 public:
  // Keeps a copy of the last line appended, so lastLineOp and setLastLineOp read and change that
  // copy's LineOp; count grows by one per line and nothing else is stored.
  void appendLine(const BasicCalcState<Num>& line) override {
    m_last = line;
    ++m_count;
  }
  int count() const override { return m_count; }
  std::int32_t lastLineOp() const override { return m_last.LineOp; }
  void setLastLineOp(std::int32_t lineOp) override { m_last.LineOp = lineOp; }

 private:
  BasicCalcState<Num> m_last;
  int m_count = 0;
};
using CountingTape = BasicCountingTape<Extended>;

// Adding-machine work: numbers of a few digits, some with decimals, operators,
// totals, percent, memory and corrections, as a user types them.
std::vector<TCalcEvent> realisticKeys(std::size_t count) {
  const char* phrases[] = {"1234.56+", "78.9+", "12*",      "3=",  "19.99+", "250-",
                           "7.5%",     "=",     "[MS]",     "45/", "9=",     "[M+]",
                           "1000+",    "15%=",  "3.14159*", "2=",  "[CE]",   "88[BS]9+",
                           "[MR]+",    "0.5=",  "c",        "2^",  "10=",    "64@"};
  // A fixed seed draws the same phrases on every run, so the timings of the three machine
  // benchmarks below run over one identical key stream.
  std::mt19937 random(42);
  std::vector<TCalcEvent> keys;
  // Phrases are appended whole, so the vector can pass count; the resize then drops the last
  // phrase's extra keys, and the stream may end in the middle of a number.
  while (keys.size() < count) {
    for (TCalcEvent e : parseKeyText(phrases[random() % std::size(phrases)]).events)
      keys.push_back(e);
  }
  keys.resize(count);
  return keys;
}

void BM_MachineStep(benchmark::State& state) {
  EngineContext context;
  // The keys are parsed before the timed loop. calc and tape live across iterations, so each pass
  // continues from the state the previous pass left.
  const auto keys = realisticKeys(100000);
  TCalcState calc;
  CountingTape tape;
  // Only steps that were not refused raise this count, and it is passed to every following Machine
  // call.
  std::size_t logged = 0;
  for (auto _ : state) {
    for (TCalcEvent e : keys) {
      const MachineResult r = Machine(e, calc, tape, logged, LineSelection::SelectNew, context);
      if (!r.refused) ++logged;
      benchmark::DoNotOptimize(r);
    }
  }
  // Items are iterations × 100000 keys, refused ones included, so the reported rate is per key
  // step.
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(keys.size()));
}
BENCHMARK(BM_MachineStep)->Unit(benchmark::kMillisecond);

// The same keys in the decimal arithmetic: every step a decimal128 operation of
// Intel's library.
void BM_DecimalMachineStep(benchmark::State& state) {
  EngineContext context;
  const auto keys = realisticKeys(100000);
  // The same seeded keys drive the decimal state and a Decimal128 tape, so the figures compare
  // directly with BM_MachineStep.
  DecimalCalcState calc;
  BasicCountingTape<Decimal128> tape;
  std::size_t logged = 0;
  for (auto _ : state) {
    for (TCalcEvent e : keys) {
      const MachineResult r = Machine(e, calc, tape, logged, LineSelection::SelectNew, context);
      if (!r.refused) ++logged;
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(keys.size()));
}
BENCHMARK(BM_DecimalMachineStep)->Unit(benchmark::kMillisecond);

// The same steps with the display read after each one, as a front end that
// shows every key would: the formatting the step itself no longer does.
void BM_MachineStepReadingDisplay(benchmark::State& state) {
  EngineContext context;
  const auto keys = realisticKeys(100000);
  TCalcState calc;
  CountingTape tape;
  std::size_t logged = 0;
  for (auto _ : state) {
    for (TCalcEvent e : keys) {
      const MachineResult r = Machine(e, calc, tape, logged, LineSelection::SelectNew, context);
      if (!r.refused) ++logged;
      // The formatted text goes to DoNotOptimize so the formatting cannot be dropped; r itself is
      // not kept here.
      benchmark::DoNotOptimize(displayText(r, calc, context));
    }
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(keys.size()));
}
BENCHMARK(BM_MachineStepReadingDisplay)->Unit(benchmark::kMillisecond);

std::vector<Extended> sampleNumbers() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-6, 12);
  std::vector<Extended> values;
  for (int i = 0; i < 4096; ++i) {
    // The mantissa lies in (-1, 1) and is scaled by ten only while the drawn exponent is positive,
    // so exponents from -6 to 0 leave it unscaled.
    Extended v = Extended(mantissa(random));
    for (int e = exponent(random); e > 0; --e) v *= 10;
    // Every fourth value is cut to cents: 123.4567 gives int(12345.67) = 12345, and 12345 / 100 is
    // 123.45.
    if (i % 4 == 0) v = Extended(int(v * 100)) / 100;  // money amounts
    values.push_back(v);
  }
  return values;
}

void BM_FormatNumber(benchmark::State& state) {
  // The benchmark argument is cast straight to a DisplayMode; the registration below passes 0, 1
  // and 4.
  const auto mode = DisplayMode(state.range(0));
  const RegionalSettings regional;
  const auto values = sampleNumbers();
  for (auto _ : state) {
    for (Extended v : values) benchmark::DoNotOptimize(FormatNumber(mode, v, regional));
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(values.size()));
}
BENCHMARK(BM_FormatNumber)->Arg(0)->Arg(1)->Arg(4);

void BM_FormatNumberExtremes(benchmark::State& state) {
  const RegionalSettings regional;
  // Long double literals, several beyond the range of double, so Float mode meets exponents of up
  // to four digits.
  const std::vector<Extended> values = {1e300L, -4.5e-2000L, 1e4931L, 3e-4950L, 1.5e40L, 2e-25L};
  for (auto _ : state) {
    for (Extended v : values)
      benchmark::DoNotOptimize(FormatNumber(DisplayMode::Float, v, regional));
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(values.size()));
}
BENCHMARK(BM_FormatNumberExtremes);

}  // namespace
