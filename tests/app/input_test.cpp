// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <utility>

#include "controllerfixture.h"

namespace {

using Input_ = ControllerTest;

// After 5+, the refused @ leaves the event log unchanged, turns the display red and counts one
// flash; when the flash timer fires, the colour goes back to lime.
TEST_F(Input_, RefusedKeyFlashesAndIsNotLogged) {
  keys("5+");
  keys("@");
  EXPECT_EQ(c.EventLog(), events("5+"));
  EXPECT_EQ(view.color, Colors::Red);
  EXPECT_EQ(view.flashes, 1);
  c.flashTimerFired();
  EXPECT_EQ(view.color, Colors::Lime);
}

// Unlike a refused key, an event in the error state is logged: the + after the division by zero
// appears in the log, and the display keeps the message in red.
TEST_F(Input_, ErrorStateEventsAreLoggedAndDisplayStaysRed) {
  keys("5/0=+");
  EXPECT_EQ(c.EventLog(), events("5/0=+"));
  EXPECT_EQ(view.color, Colors::Red);
  EXPECT_EQ(view.display, "Division by zero");
}

// The LED is lit while a number is being typed and goes out when an operator is pressed; after =,
// only a new digit clears the operator shown.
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
  // Under Fixed2 the hint shows the stored 12.5 as 12.50, in the same format as the display.
  keys("[CE]12.5[MS]");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory = 12.50");
  EXPECT_EQ(view.memoryHint.longHint, "Memory = 12.50") << "the status bar says the same";
}

TEST_F(Input_, FormatChangeShowsValueAtOnceButKeepsEntryText) {
  keys("12.5");
  // The display shows 12.50 at once, but the entry text stays 12.5, so typing 7 continues it to
  // 12.57.
  c.acFixFloatExecute(DisplayMode::Fixed2);
  EXPECT_EQ(view.display, "12.50");
  keys("7");
  EXPECT_EQ(view.display, "12.57");
}

TEST_F(Input_, FormatChangeInErrorStateShowsZero) {
  keys("5/0=");
  // While the error message shows, a format change replaces it with 0.
  c.acFixFloatExecute(DisplayMode::Float);
  EXPECT_EQ(view.display, "0");
}

TEST_F(Input_, TwoControllersKeepTheirOwnFormatAndError) {
  ShownView otherView;
  MemoryClipboard otherClipboard;
  // A second controller with its own view and clipboard; the Fixed2 format and the error set on c
  // must not carry over to it.
  Controller other(otherView, otherClipboard);
  c.acFixFloatExecute(DisplayMode::Fixed2);
  keys("5/0=");
  for (TCalcEvent event : events("1/4=")) other.pressKey(event);
  EXPECT_EQ(otherView.display, "0.25") << "the other controller keeps its own format";
  for (TCalcEvent event : events("/0=c")) other.pressKey(event);
  EXPECT_EQ(other.LastErrorText(), "");
  EXPECT_EQ(c.LastErrorText(), "Division by zero") << "clearing one error leaves the other";
  // c still shows its message after +, so the other controller's c key did not clear it.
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

// A run of keys pressed at once (the terminal's key line) leaves the controller,
// the tape and everything the view shows as the same keys pressed one by one,
// and tells the view only once, at its end, unless an editing mode takes a key.
TEST_F(Input_, KeyRunEndsAsKeysPressedOneByOne) {
  struct Row {
    const char* name;
    const char* before;  // typed one by one before the edit
    void (Controller::*edit)();
    const char* run;
    int displayChanges;  // displayChanged calls of the run
  };
  // A plain run tells the view once at its end and an empty run not at all; the rows with an
  // editing mode expect more calls, because their keys pass through that mode.
  const Row rows[] = {
      {"a column of amounts", "", nullptr, "1234.56+78.9+=", 1},
      {"refused keys and an error", "5+", nullptr, "@..3/0=+c", 1},
      {"memory and the operator shown", "2", nullptr, "[MS]+3[M+]*[MR]=[MC]4", 1},
      {"no keys", "7", nullptr, "", 0},
      {"a number change accepted", "12+3=", &Controller::acTpNumExecute, "9+4=5*2=", 4},
      {"an operator change", "12+3=", &Controller::acTpOpExecute, "7-6*2=", 2},
      {"a line inserted", "12+3=", &Controller::beginInsertLine, "7=8*2=", 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShownView oneView, runView;
    MemoryClipboard oneClipboard, runClipboard;
    Controller one(oneView, oneClipboard), run(runView, runClipboard);
    // Both controllers get the same setup, so any later difference comes only from pressing the
    // run key by key or as one run.
    for (Controller* controller : {&one, &run}) {
      for (TCalcEvent event : events(row.before)) controller->pressKey(event);
      if (row.edit) {
        controller->selectLines(0, 0);
        (controller->*row.edit)();
      }
    }
    std::vector<std::pair<TCalcEvent, bool>> onePressed, runPressed;
    // What pressKey returns for each key must equal what pressKeys reports to its callback for
    // that key.
    for (TCalcEvent event : events(row.run)) onePressed.emplace_back(event, one.pressKey(event));
    // Cleared here so that the count below covers only the run; oneView's calls are never
    // compared.
    runView.calls.clear();
    run.pressKeys(events(row.run),
                  [&](TCalcEvent event, bool ran) { runPressed.emplace_back(event, ran); });
    EXPECT_EQ(runPressed, onePressed);
    // The message of an earlier error is kept only while the display shows it.
    const auto shown = [](const Controller& controller) {
      // A local copy, so clearing its message changes neither controller.
      LiveCalculation live = controller.live();
      if (live.displaySource != DisplaySource::Message) live.displayMessage.clear();
      return live;
    };
    EXPECT_EQ(shown(run), shown(one));
    EXPECT_EQ(run.displayText(), one.displayText());
    ASSERT_EQ(run.tape().count(), one.tape().count());
    for (int i = 0; i < one.tape().count(); ++i)
      EXPECT_EQ(run.tape().line(i), one.tape().line(i)) << "line " << i;
    EXPECT_EQ(run.tape().current(), one.tape().current());
    EXPECT_EQ(run.tape().selectedIndexes(), one.tape().selectedIndexes());
    EXPECT_EQ(runView.display, oneView.display);
    EXPECT_EQ(runView.color, oneView.color);
    EXPECT_EQ(runView.led, oneView.led);
    EXPECT_EQ(runView.activeOperator, oneView.activeOperator);
    EXPECT_EQ(runView.memoryEnabled, oneView.memoryEnabled);
    EXPECT_EQ(runView.memoryHint, oneView.memoryHint);
    // Only the calls whose text starts with displayChanged are counted.
    EXPECT_EQ(
        std::count_if(runView.calls.begin(), runView.calls.end(),
                      [](const std::string& call) { return call.starts_with("displayChanged"); }),
        row.displayChanges);
  }
}

}  // namespace

namespace {

using View = ControllerTest;

TEST_F(View, CallsOfAKeyAndAnOperator) {
  keys("5");
  // The view calls for one digit, in order: display text, colour, memory indicator, focus release
  // and LED.
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "displayChanged 5",
                            "setDisplayColor 00FF00",
                            "setMemoryIndicator 0 Memory empty|Memory empty",
                            "releaseKeyFocus",
                            "setLed 1",
                        }));
  view.calls.clear();
  keys("+");
  // After +, the memory indicator is not sent again, and the operator shown and the LED turned off
  // follow the focus release.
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
  // A refused key first gets the usual display and colour calls, then the red colour and the flash
  // timer, with no operator or LED call.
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
  // The format change repaints the tape before the display and the indicator are sent in the new
  // format.
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "repaintTape",
                            "displayChanged 2.50",
                            "setMemoryIndicator 1 Memory = 2.50|Memory = 2.50",
                        }));
  view.calls.clear();
  ASSERT_TRUE(c.tapeVisible());
  // Each toggle of the command tells the view; tapeWindowClosed changes the state without telling
  // it, as the two calls checked below show.
  c.acVuVisibleExecute();
  EXPECT_FALSE(c.tapeVisible());
  c.acVuVisibleExecute();
  EXPECT_TRUE(c.tapeVisible());
  c.tapeWindowClosed();
  EXPECT_FALSE(c.tapeVisible()) << "closing the window itself clears the check";
  EXPECT_EQ(view.calls, (std::vector<std::string>{"setTapeVisible 0", "setTapeVisible 1"}))
      << "the window that closed itself is not told again";
}

TEST_F(View, NoDialogSwallowsTheNextKey) {
  const ModalDialog dialogs[] = {
      ModalDialog::Message,  ModalDialog::OpenFile,     ModalDialog::SaveFile, ModalDialog::Print,
      ModalDialog::TapeFont, ModalDialog::PasteOptions, ModalDialog::About,    ModalDialog::Note,
  };
  // The key that types 1: the digit keys follow Key0 in order, as the key map's codes 48 to 57 for
  // 0 to 9 show.
  const int one = VirtualKey::Key0 + 1;
  for (const ModalDialog dialog : dialogs) {
    SCOPED_TRACE(int(dialog));
    // Each dialog kind in turn; the filter must be in its after-dialog state whichever one closed.
    c.modalDialogClosed(dialog);
    EXPECT_TRUE(c.keyFilter().afterDialog());
    // Enter closed the dialog; its release and a stray repeat come to the window.
    c.keyFilter().keyUp(VirtualKey::Return, KeyPress::Real, 1000);
    EXPECT_FALSE(
        c.keyFilter().keyDown(VirtualKey::Return, KeyModifiers::None, KeyPress::Real, 1000).run);
    c.keyFilter().keyUp(VirtualKey::Return, KeyPress::Real, 1020);
    const KeyDownOutcome digit =
        c.keyFilter().keyDown(one, KeyModifiers::None, KeyPress::Real, 1200);
    ASSERT_TRUE(digit.run.has_value()) << "the user's next key is typed";
    EXPECT_TRUE(c.runKeyAction(*digit.run));
    c.keyFilter().keyUp(one, KeyPress::Real, 1260);
  }
  // Eight dialogs, each followed by one typed 1.
  EXPECT_EQ(view.display, "11111111");
}

}  // namespace
