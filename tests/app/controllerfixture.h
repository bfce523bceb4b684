// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/controller.h"
#include "app/keytext.h"
#include "app/logreplay.h"
#include "engine/machine.h"
#include "tape/clipboardport.h"

// A view that records every call of the controller: each call in order, as its
// name and arguments ("setLed 1"), and the last thing shown by each part.
class ShownView : public ControllerView {
 public:
  std::vector<std::string> calls;

  std::string display;
  Color color = 0;
  std::vector<std::string> messages;
  std::string caption;
  std::string equalCaption = "=";
  std::string equalHint;
  bool tapeEnabled = true;
  bool tapeVisible = true;
  bool keepTape = false;
  bool led = false;
  int activeOperator = 15;
  int flashes = 0;
  int repaints = 0;
  bool memoryEnabled = false;
  MemoryHint memoryHint;
  std::string convertHint;

  void displayChanged(const Controller& controller) override {
    display = controller.displayText();
    record([&] { return std::string("displayChanged " + display); });
  }
  void setDisplayColor(Color c) override {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", unsigned(c));
    record([&] { return std::string(std::string("setDisplayColor ") + hex); });
    color = c;
  }
  void startFlashTimer() override {
    record([&] { return std::string("startFlashTimer"); });
    ++flashes;
  }
  void setMemoryIndicator(bool enabled, const MemoryHint& hint) override {
    record([&] {
      return std::string("setMemoryIndicator " + std::to_string(enabled) + " " + hint.shortHint +
                         "|" + hint.longHint);
    });
    memoryEnabled = enabled;
    memoryHint = hint;
  }
  void setLed(bool editable) override {
    record([&] { return std::string("setLed " + std::to_string(editable)); });
    led = editable;
  }
  void showActiveOperator(TCalcEvent code) override {
    record([&] { return std::string("showActiveOperator " + std::to_string(code)); });
    activeOperator = code;
  }
  void showMessage(const std::string& text) override {
    record([&] { return std::string("showMessage " + text); });
    messages.push_back(text);
  }
  void setCaption(const std::string& text) override {
    record([&] { return std::string("setCaption " + text); });
    caption = text;
  }
  void setEqualKey(const std::string& text, const std::string& hint) override {
    record([&] { return std::string("setEqualKey " + text + " " + hint); });
    equalCaption = text;
    equalHint = hint;
  }
  void setTapeEnabled(bool enabled) override {
    record([&] { return std::string("setTapeEnabled " + std::to_string(enabled)); });
    tapeEnabled = enabled;
  }
  void repaintTape() override {
    record([&] { return std::string("repaintTape"); });
    ++repaints;
  }
  void releaseKeyFocus() override {
    record([&] { return std::string("releaseKeyFocus"); });
  }
  void setConvertHint(const std::string& text) override {
    record([&] { return std::string("setConvertHint " + text); });
    convertHint = text;
  }
  void setTapeVisible(bool visible) override {
    record([&] { return std::string("setTapeVisible " + std::to_string(visible)); });
    tapeVisible = visible;
  }
  void keepTapeChanged(bool keep) override {
    record([&] { return std::string("keepTapeChanged " + std::to_string(keep)); });
    keepTape = keep;
  }

  // Off, the view records no call and allocates nothing for it, so that a test
  // can make the controller's own allocations fail one by one.
  bool recordCalls = true;

 private:
  template <typename Call>
  void record(Call call) {
    if (recordCalls) calls.push_back(call());
  }
};

// A controller with a recording view and an in-memory clipboard, and helpers
// to type keys, select lines and check that the log reproduces the tape.
class ControllerTest : public ::testing::Test {
 protected:
  ShownView view;
  MemoryClipboard clipboard;
  Controller c{view, clipboard};

  // Gives the controller other number conventions, starting from the defaults.
  template <typename Change>
  void regional(Change change) {
    RegionalSettings r = c.engine().regional;
    change(r);
    c.setRegionalSettings(r);
  }

  void keys(const std::string& text) {
    for (TCalcEvent event : parseKeyText(text).events) c.pressKey(event);
  }
  void select(int line) { c.selectLines(line, line); }
  std::vector<std::string> tape() const {
    std::vector<std::string> out;
    for (int i = 0; i < c.tape().count(); ++i) {
      const TapeLine& line = c.tape().line(i);
      out.push_back(FormatValue(line.LineValue, c.engine()) + " " + OpText(line.LineOp));
    }
    return out;
  }
  std::vector<TCalcEvent> events(const std::string& text) const {
    return parseKeyText(text).events;
  }

  // Feeding EventLog from a clear state with an empty memory must give the same
  // tape lines and the same live state; the whole state of each line, as the
  // controller rebuilds it for an edit, is the replay's too.
  void expectLogReproducesTape() {
    const ReplayedTape replayed = replayEventLog(c.EventLog(), c.engine());
    const TCalcState& state = replayed.state;
    ASSERT_EQ(replayed.lines.size(), std::size_t(c.tape().count()));
    for (int i = 0; i < c.tape().count(); ++i) {
      EXPECT_EQ(TapeLine::Of(replayed.lines[std::size_t(i)]), c.tape().line(i)) << "line " << i;
      // A plain replay runs in today's display format; a state keeps the
      // format its result was computed in, which is display, not arithmetic.
      TCalcState lineState = c.lineState(i);
      lineState.Shown = replayed.lines[std::size_t(i)].Shown;
      EXPECT_EQ(replayed.lines[std::size_t(i)], lineState) << "state of line " << i;
    }
    TCalcState live = c.CalcState();
    live.LineOp = state.LineOp;
    live.EventIndex = state.EventIndex;
    live.Shown = state.Shown;
    EXPECT_EQ(live, state) << "live state differs from the replayed one";
  }
};
