// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/keytext.h"
#include "engine/enginecontext.h"
#include "engine/machine.h"

// A tape for engine tests: lines in a vector, the selection as a flag per line.
template <class Num>
class BasicVectorTape : public BasicTapeSink<Num> {
 public:
  using State = BasicCalcState<Num>;
  std::vector<State> lines;
  std::vector<bool> selected;
  int current = -1;
  int redraws = 0;

  void appendLine(const State& line) override {
    lines.push_back(line);
    selected.push_back(false);
  }
  int count() const override { return int(lines.size()); }
  std::int32_t lastLineOp() const override { return lines.back().LineOp; }
  void setLastLineOp(std::int32_t lineOp) override { lines.back().LineOp = lineOp; }
  void redrawLine(int) override { ++redraws; }
  void clearSelection() override { selected.assign(selected.size(), false); }
  void setCurrent(int index) override { current = index; }
  void selectLine(int index) override { selected[std::size_t(index)] = true; }
};

// Feeds keys the way the application does: every event not refused outside the
// error state is logged. Keeps the last step's result. Each calculator has an
// engine context of its own, with the default number conventions.
template <class Num>
struct BasicCalculator {
  EngineContext context;
  BasicCalcState<Num> state;
  BasicVectorTape<Num> tape;
  std::vector<TCalcEvent> log;
  MachineResult last;

  void feed(TCalcEvent event) {
    last = Machine(event, state, tape, log.size(), LineSelection::SelectNew, context);
    if (!last.refused || state.State == csError) log.push_back(event);
  }
  // The display after the last step, made as a front end makes it.
  std::string display() const { return displayText(last, state, context); }
  BasicCalculator& keys(const std::string& text) {
    const auto parsed = parseKeyText(text);
    for (TCalcEvent event : parsed.events) feed(event);
    return *this;
  }
  // Each tape line as its number in the context's display mode, a space and its
  // operator.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& line : tape.lines)
      out.push_back(FormatValue(line.LineValue, context) + " " + OpText(line.LineOp));
    return out;
  }
};

using VectorTape = BasicVectorTape<Extended>;
using Calculator = BasicCalculator<Extended>;
using DecimalCalculator = BasicCalculator<Decimal128>;
