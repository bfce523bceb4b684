// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program on large tapes, on the offscreen platform: opening a tape
// file of a million events with both windows painted, pasting a private block
// of a million events until the display shows the sum, and a key press on an
// empty tape and on a tape of a million lines (the two must cost the same).
// Run on demand: build/bench/gui_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/keytext.h"
#include "tape/clipboardblock.h"
#include "tape/tapefile.h"
#include "ui/desktop/systemclipboard.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/programentry.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

// A million events; NUMARILL_BENCH_EVENTS sets another count.
std::size_t tapeEvents() {
  const QByteArray value = qgetenv("NUMARILL_BENCH_EVENTS");
  return value.isEmpty() ? 1000000 : value.toULongLong();
}

// Both windows over a folder of their own, shown and past the first activation.
class Program {
  QTemporaryDir m_dir;  // first: the windows write their settings into it at the end

 public:
  Program() {
    QFile::copy(QStringLiteral(NUMARILL_CONVERT_DATA),
                m_dir.filePath(QStringLiteral("convert.dat")));
    const ProgramPaths paths{m_dir.filePath(QStringLiteral("numarill.INI")).toStdString(),
                             m_dir.path().toStdString(),
                             {}};
    main = std::make_unique<TMainForm>(paths);
    tape = new TTapeForm(*main);
    main->attachTapeForm(tape);
    main->show();
    while (!main->firstActivationDone()) QApplication::processEvents();
  }
  // Paints both windows now, as the screen would show them.
  void paint() {
    main->repaint();
    tape->list()->viewport()->repaint();
    QApplication::processEvents();
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = main->centralWidget();
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &up);
  }
  std::string writeTape(std::size_t events) {
    std::vector<TCalcEvent> codes;
    const std::vector<TCalcEvent> phrase = parseKeyText("1234.56+78.9+12*3=[MS]45/9=").events;
    while (codes.size() < events) codes.insert(codes.end(), phrase.begin(), phrase.end());
    codes.resize(events);
    const std::string path = m_dir.filePath(QStringLiteral("big.tape")).toStdString();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encodeTapeFile(codes);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return path;
  }

  std::unique_ptr<TMainForm> main;
  TTapeForm* tape = nullptr;
};

void BM_OpenMillionEventTape(benchmark::State& state) {
  Program program;
  const std::string path = program.writeTape(tapeEvents());
  for (auto _ : state) {
    program.main->controller().LoadTape(path);
    program.paint();
  }
  state.counters["lines"] = double(program.main->controller().tape().count());
}
BENCHMARK(BM_OpenMillionEventTape)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+V with a private block of a million events ("1+" again and again) on the
// clipboard, on a new tape, until both windows are painted with the sum shown.
void BM_PasteMillionEvents(benchmark::State& state) {
  Program program;
  std::vector<TCalcEvent> events;
  for (std::size_t i = 0; i < tapeEvents() / 2; ++i) {
    events.push_back(1);
    events.push_back(CalcEvent::Add);
  }
  const std::vector<std::uint8_t> block = buildClipBlock({}, events);
  auto* mime = new QMimeData;
  mime->setData(SystemClipboard::privateMimeType(),
                QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
  QApplication::clipboard()->setMimeData(mime);
  QApplication::processEvents();
  QAction* paste = program.main->action(ActionId::acEdPaste);
  QAction* newTape = program.main->action(ActionId::acFilNew);
  for (auto _ : state) {
    state.PauseTiming();
    newTape->trigger();
    program.paint();
    state.ResumeTiming();
    paste->trigger();
    program.paint();
  }
  state.counters["lines"] = double(program.main->controller().tape().count());
  const Controller& c = program.main->controller();
  const Extended sum = Extended(tapeEvents() / 2);
  if (program.main->display()->text() != QString::fromStdString(FormatValue(sum, c.engine())))
    state.SkipWithError("the display does not show the sum");
}
BENCHMARK(BM_PasteMillionEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

// One key that appends a tape line ("+" after a digit) with everything the
// windows do for it: the model's row insert, the selection moved to the new
// line, the action states, the repaint; on an empty tape and on one of more
// than a million lines (three million events).
void keyPressOn(benchmark::State& state, std::size_t tapeEvents) {
  Program program;
  if (tapeEvents > 0) program.main->controller().LoadTape(program.writeTape(tapeEvents));
  program.paint();
  for (auto _ : state) {
    program.key(Qt::Key_5);
    program.key(Qt::Key_Plus, Qt::ShiftModifier);
    program.paint();
  }
  state.counters["lines"] = double(program.main->controller().tape().count());
}
void BM_KeyPressEmptyTape(benchmark::State& state) { keyPressOn(state, 0); }
void BM_KeyPressMillionLineTape(benchmark::State& state) { keyPressOn(state, 3 * tapeEvents()); }
BENCHMARK(BM_KeyPressEmptyTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPressMillionLineTape)->Unit(benchmark::kMicrosecond);

// The same keys with only what they changed painted, as the screen paints it
// (the repaint above paints both windows whole, every key and button).
void keyPressPaintingChanges(benchmark::State& state, std::size_t tapeEvents) {
  Program program;
  if (tapeEvents > 0) program.main->controller().LoadTape(program.writeTape(tapeEvents));
  program.paint();
  for (auto _ : state) {
    program.key(Qt::Key_5);
    program.key(Qt::Key_Plus, Qt::ShiftModifier);
    QApplication::processEvents();
  }
  state.counters["lines"] = double(program.main->controller().tape().count());
}
void BM_KeyPressChangesEmptyTape(benchmark::State& state) { keyPressPaintingChanges(state, 0); }
void BM_KeyPressChangesMillionLineTape(benchmark::State& state) {
  keyPressPaintingChanges(state, 3 * tapeEvents());
}
BENCHMARK(BM_KeyPressChangesEmptyTape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPressChangesMillionLineTape)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initNumarillResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
