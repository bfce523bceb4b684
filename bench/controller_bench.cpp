// SPDX-License-Identifier: GPL-3.0-or-later
// The controller on large tapes: opening a tape file of a million events, Undo
// after New tape on that tape, and pasting a hundred thousand lines of numbers.
// Each reports the tape's lines and the memory per line: as the tape list counts
// it, as the heap in use grew (the whole controller: lines, selection flags and
// the event log), and, for the first tape opened in the process, as its
// resident memory grew.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/keytext.h"
#include "tape/tapefile.h"

namespace {

constexpr std::size_t kTapeEvents = 1000000;
constexpr int kPasteLines = 100000;

// Adding-machine work as a user types it: numbers of several digits, some with
// decimals, chains of operators closed by equals, percent, corrections and the
// occasional memory key.
std::vector<TCalcEvent> realisticEvents(std::size_t count) {
  const char* phrases[] = {"1234.56+", "78.9+", "12*",    "3=",       "19.99+", "250-",  "7.5%",
                           "=",        "[MS]",  "45/",    "9=",       "[M+]",   "1000+", "15%=",
                           "3.14159*", "2=",    "[CE]",   "88[BS]9+", "[MR]+",  "0.5=",  "4711-",
                           "365*",     "24=",   "99.95+", "c",        "2^",     "10=",   "64@"};
  std::mt19937 random(7);
  std::vector<TCalcEvent> events;
  events.reserve(count + 16);
  while (events.size() < count)
    for (TCalcEvent e : parseKeyText(phrases[random() % std::size(phrases)]).events)
      events.push_back(e);
  events.resize(count);
  return events;
}

// The tape file of the benchmarks, written once into a folder of its own that
// mkdtemp makes under the temporary folder, and removed with it at exit.
class BenchTapeFile {
 public:
  BenchTapeFile() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "numarill-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
      throw std::runtime_error("Cannot make a temporary folder for the tape file");
    m_folder = folder;
    m_path = (m_folder / "bench.tape").string();
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encodeTapeFile(realisticEvents(kTapeEvents));
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  ~BenchTapeFile() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  const std::string& path() const { return m_path; }

 private:
  std::filesystem::path m_folder;
  std::string m_path;
};

const std::string& tapeFile() {
  static const BenchTapeFile file;
  return file.path();
}

std::size_t residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return std::size_t(resident) * std::size_t(::sysconf(_SC_PAGESIZE));
}

std::size_t heapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

struct Rig {
  NullView view;
  MemoryClipboard clipboard;
  Controller c{view, clipboard};
};

// Whether this process built a tape before: freed memory stays with the process,
// so only the first tape shows in the resident memory's growth.
bool g_tapeBuilt = false;

// Memory before a tape is built, to see what it takes.
struct MemoryMark {
  std::size_t heap = heapInUse();
  std::size_t resident = residentBytes();
};

void reportTape(benchmark::State& state, const Controller& c, const MemoryMark& before) {
  const double lines = c.tape().count();
  state.counters["lines"] = lines;
  state.counters["events"] = double(c.EventLog().size());
  state.counters["list_B_per_line"] = double(c.tape().memoryBytes()) / lines;
  state.counters["heap_B_per_line"] = double(heapInUse() - before.heap) / lines;
  if (!g_tapeBuilt)
    state.counters["rss_B_per_line"] = double(residentBytes() - before.resident) / lines;
  g_tapeBuilt = true;
}

void BM_OpenTapeFile(benchmark::State& state) {
  const std::string& path = tapeFile();
  std::unique_ptr<Rig> rig;
  MemoryMark first;
  bool isFirst = true;
  for (auto _ : state) {
    state.PauseTiming();
    rig.reset();
    if (isFirst) first = MemoryMark();
    rig = std::make_unique<Rig>();
    state.ResumeTiming();
    rig->c.LoadTape(path);
    state.PauseTiming();
    if (isFirst) reportTape(state, rig->c, first);
    isFirst = false;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTapeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoAfterNewTape(benchmark::State& state) {
  Rig rig;
  rig.c.LoadTape(tapeFile());
  const std::size_t lines = std::size_t(rig.c.tape().count());
  for (auto _ : state) {
    state.PauseTiming();
    rig.c.acFilNewExecute();
    state.ResumeTiming();
    rig.c.acTpUndoExecute();
  }
  if (std::size_t(rig.c.tape().count()) != lines)
    state.SkipWithError("Undo did not restore the tape");
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_UndoAfterNewTape)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NewTape(benchmark::State& state) {
  Rig rig;
  rig.c.LoadTape(tapeFile());
  for (auto _ : state) {
    state.PauseTiming();
    rig.c.acTpUndoExecute();
    state.ResumeTiming();
    rig.c.acFilNewExecute();
  }
}
BENCHMARK(BM_NewTape)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteLines(benchmark::State& state) {
  std::string text;
  std::mt19937 random(11);
  for (int i = 0; i < kPasteLines; ++i)
    text += std::to_string(random() % 100000) + "." + std::to_string(10 + random() % 90) + "\r\n";
  std::unique_ptr<Rig> rig;
  MemoryMark first;
  bool isFirst = true;
  for (auto _ : state) {
    state.PauseTiming();
    rig.reset();
    rig = std::make_unique<Rig>();
    rig->clipboard.setContents(text, nullptr);
    rig->c.setPasteOptions({PasteAddWhere::AfterLine, PasteAddWhat::Add});
    if (isFirst) first = MemoryMark();
    state.ResumeTiming();
    rig->c.acEdPasteExecute();
    state.PauseTiming();
    if (isFirst) reportTape(state, rig->c, first);
    isFirst = false;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
