// SPDX-License-Identifier: GPL-3.0-or-later
// numarill-cli's path from a key line to its printed tape line, in process: a
// column of two-decimal amounts typed as key lines ("1234.56+", the last line
// "="), read from memory, the tape written to a stream that keeps nothing.
// bench/cli_column_sum.py runs the built program against awk on such a column.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/runcli.h"

namespace {

// The tape goes nowhere, as to /dev/null.
class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

std::string amountColumn(int lines) {
  std::mt19937 random(18);
  std::string column;
  for (int i = 0; i < lines; ++i) {
    const unsigned whole = random() % 10000, cents = random() % 100;
    column += std::to_string(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents) + "+\n";
  }
  return column + "=\n";
}

void runColumn(benchmark::State& state, const std::vector<std::string>& args) {
  const int lines = int(state.range(0));
  const std::string column = amountColumn(lines);
  NullBuffer nowhere;
  std::ostream out(&nowhere), err(&nowhere);
  for (auto _ : state) {
    std::istringstream in(column);
    if (runCli(args, in, out, err, false, RegionalSettings{}, "/nonexistent/numarill-cli") != 0)
      state.SkipWithError("numarill-cli failed");
  }
  state.SetItemsProcessed(state.iterations() * (lines + 1));
}

void BM_CliColumnSum(benchmark::State& state) { runColumn(state, {}); }
BENCHMARK(BM_CliColumnSum)->Arg(100000)->Unit(benchmark::kMillisecond);

// Without the tape printed: reading, keys and the engine alone.
void BM_CliColumnSumQuiet(benchmark::State& state) { runColumn(state, {"--quiet"}); }
BENCHMARK(BM_CliColumnSumQuiet)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
