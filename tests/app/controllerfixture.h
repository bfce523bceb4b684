#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller.h"
#include "app/keytext.h"
#include "app/logreplay.h"
#include "engine/machine.h"
#include "tape/clipboardport.h"

// A view that remembers what the controller showed.
class ShownView : public ControllerView {
 public:
  std::string display;
  Color color = 0;
  std::vector<std::string> messages;
  std::string caption;
  std::string equalCaption = "=";
  bool tapeEnabled = true;
  bool led = false;
  int activeOperator = 15;
  int flashes = 0;
  std::string memoryHint;
  std::string convertHint;

  void setDisplayText(const std::string& text) override { display = text; }
  void setDisplayColor(Color c) override { color = c; }
  void startFlashTimer() override { ++flashes; }
  void setMemoryIndicator(bool, const std::string& hint) override { memoryHint = hint; }
  void setLed(bool editable) override { led = editable; }
  void showActiveOperator(int code) override { activeOperator = code; }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void setCaption(const std::string& text) override { caption = text; }
  void setEqualKey(const std::string& text, const std::string&) override { equalCaption = text; }
  void setTapeEnabled(bool enabled) override { tapeEnabled = enabled; }
  void setConvertHint(const std::string& text) override { convertHint = text; }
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
    RegionalSettings r = c.Engine().regional;
    change(r);
    c.setRegionalSettings(r);
  }

  void keys(const std::string& text) {
    for (TCalcEvent event : ParseKeyText(text).events) c.PressKey(event);
  }
  void select(int line) {
    c.Tape().ClearSelection();
    c.Tape().SetCurrent(line);
    c.Tape().SelectLine(line);
  }
  std::vector<std::string> tape() const {
    std::vector<std::string> out;
    for (int i = 0; i < c.Tape().Count(); ++i) {
      const TCalcState& line = c.Tape().Line(i);
      out.push_back(FormatValue(line.LineValue, c.Engine()) + " " + OpText(line.LineOp));
    }
    return out;
  }
  std::vector<TCalcEvent> events(const std::string& text) const { return ParseKeyText(text).events; }

  // Feeding EventLog from a clear state with an empty memory must give the same
  // tape lines and the same live state.
  void expectLogReproducesTape() {
    const ReplayedTape replayed = ReplayEventLog(c.EventLog(), c.Engine());
    const TCalcState& state = replayed.state;
    ASSERT_EQ(replayed.lines.size(), std::size_t(c.Tape().Count()));
    for (int i = 0; i < c.Tape().Count(); ++i)
      EXPECT_EQ(replayed.lines[std::size_t(i)], c.Tape().Line(i)) << "line " << i;
    TCalcState live = c.CalcState();
    live.LineOp = state.LineOp;
    live.EventIndex = state.EventIndex;
    EXPECT_EQ(live, state) << "live state differs from the replayed one";
  }
};
