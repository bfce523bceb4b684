#include "controllerfixture.h"

namespace {

using Input_ = ControllerTest;

TEST_F(Input_, RefusedKeyFlashesAndIsNotLogged) {
  keys("5+");
  keys("@");
  EXPECT_EQ(c.EventLog(), events("5+"));
  EXPECT_EQ(view.color, Colors::Red);
  EXPECT_EQ(view.flashes, 1);
  c.flashTimerFired();
  EXPECT_EQ(view.color, Colors::Lime);
}

TEST_F(Input_, ErrorStateEventsAreLoggedAndDisplayStaysRed) {
  keys("5/0=+");
  EXPECT_EQ(c.EventLog(), events("5/0=+"));
  EXPECT_EQ(view.color, Colors::Red);
  EXPECT_EQ(view.display, "Division by zero");
}

TEST_F(Input_, ActiveOperatorAndLed) {
  keys("5");
  EXPECT_TRUE(view.led);
  keys("+");
  EXPECT_EQ(view.activeOperator, CalcEvent::Add);
  EXPECT_FALSE(view.led);
  keys("3=");
  EXPECT_EQ(view.activeOperator, CalcEvent::Add) << "equals keeps the pending operator";
  keys("4");
  EXPECT_EQ(view.activeOperator, CalcEvent::NoOperator);
}

TEST_F(Input_, MemoryIndicatorHint) {
  keys("1");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory empty");
  c.acFixFloatExecute(DisplayMode::Fixed2);
  keys("[CE]12.5[MS]");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory = 12.50");
  EXPECT_EQ(view.memoryHint.longHint, "Memory = 12.50") << "the status bar says the same";
}

TEST_F(Input_, FormatChangeShowsValueAtOnceButKeepsEntryText) {
  keys("12.5");
  c.acFixFloatExecute(DisplayMode::Fixed2);
  EXPECT_EQ(view.display, "12.50");
  keys("7");
  EXPECT_EQ(view.display, "12.57");
}

TEST_F(Input_, FormatChangeInErrorStateShowsZero) {
  keys("5/0=");
  c.acFixFloatExecute(DisplayMode::Float);
  EXPECT_EQ(view.display, "0");
}

TEST_F(Input_, TwoControllersKeepTheirOwnFormatAndError) {
  ShownView otherView;
  MemoryClipboard otherClipboard;
  Controller other(otherView, otherClipboard);
  c.acFixFloatExecute(DisplayMode::Fixed2);
  keys("5/0=");
  for (TCalcEvent event : events("1/4=")) other.pressKey(event);
  EXPECT_EQ(otherView.display, "0.25") << "the other controller keeps its own format";
  for (TCalcEvent event : events("/0=c")) other.pressKey(event);
  EXPECT_EQ(other.LastErrorText(), "");
  EXPECT_EQ(c.LastErrorText(), "Division by zero") << "clearing one error leaves the other";
  keys("+");
  EXPECT_EQ(view.display, "Division by zero");
}

TEST_F(Input_, InteractiveLinesBecomeSelected) {
  keys("2+3=");
  EXPECT_EQ(c.tape().current(), 2);
  EXPECT_EQ(c.tape().selectedCount(), 1);
  c.ProcessEvent(CalcEvent::Add, Input::Fed);
  EXPECT_EQ(c.tape().current(), 2) << "fed events leave the selection alone";
}

TEST_F(Input_, KeysTypedDuringNumberChangeKeepUndo) {
  keys("12+3=");
  select(0);
  c.acTpNumExecute();
  const auto tail = c.CutTail();
  keys("9");
  EXPECT_EQ(c.CutTail(), tail);
}

}  // namespace

namespace {

using View = ControllerTest;

TEST_F(View, CallsOfAKeyAndAnOperator) {
  keys("5");
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "displayChanged 5",
                            "setDisplayColor 00FF00",
                            "setMemoryIndicator 0 Memory empty|Memory empty",
                            "releaseKeyFocus",
                            "setLed 1",
                        }));
  view.calls.clear();
  keys("+");
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "displayChanged 5",
                            "setDisplayColor 00FF00",
                            "releaseKeyFocus",
                            "showActiveOperator 13",
                            "setLed 0",
                        }))
      << "the memory indicator is set again only when it changes";
  view.calls.clear();
  keys("@");
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "displayChanged 5",
                            "setDisplayColor 00FF00",
                            "setDisplayColor FF0000",
                            "startFlashTimer",
                            "releaseKeyFocus",
                        }));
}

TEST_F(View, CallsOfAFormatChangeAndTheTapeWindow) {
  keys("2.5[MS]");
  view.calls.clear();
  c.acFixFloatExecute(DisplayMode::Fixed2);
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "repaintTape",
                            "displayChanged 2.50",
                            "setMemoryIndicator 1 Memory = 2.50|Memory = 2.50",
                        }));
  view.calls.clear();
  ASSERT_TRUE(c.tapeVisible());
  c.acVuVisibleExecute();
  EXPECT_FALSE(c.tapeVisible());
  c.acVuVisibleExecute();
  EXPECT_TRUE(c.tapeVisible());
  c.tapeWindowClosed();
  EXPECT_FALSE(c.tapeVisible()) << "closing the window itself clears the check";
  EXPECT_EQ(view.calls, (std::vector<std::string>{"setTapeVisible 0", "setTapeVisible 1"}))
      << "the window that closed itself is not told again";
}

TEST_F(View, SomeDialogsSwallowTheNextKey) {
  struct Row {
    ModalDialog dialog;
    bool swallows;
  };
  const Row rows[] = {
      {ModalDialog::Message, false},  {ModalDialog::OpenFile, false},
      {ModalDialog::SaveFile, true},  {ModalDialog::Print, true},
      {ModalDialog::TapeFont, false}, {ModalDialog::PasteOptions, true},
      {ModalDialog::About, false},    {ModalDialog::Note, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.dialog));
    EXPECT_EQ(swallowsNextKey(row.dialog), row.swallows);
    c.modalDialogClosed(row.dialog);
    EXPECT_EQ(c.consumeSkipNextKey(), row.swallows);
  }
}

TEST_F(View, SkipNextKeyIsSetAndConsumedOnce) {
  EXPECT_FALSE(c.consumeSkipNextKey());
  c.modalDialogClosed(ModalDialog::SaveFile);
  EXPECT_TRUE(c.SkipNextKey());
  EXPECT_TRUE(c.consumeSkipNextKey());
  EXPECT_FALSE(c.SkipNextKey());
  EXPECT_FALSE(c.consumeSkipNextKey()) << "only the next key is swallowed";
}

}  // namespace
