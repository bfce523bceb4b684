// SPDX-License-Identifier: GPL-3.0-or-later
#include "controllerfixture.h"

namespace {

using Editing = ControllerTest;

TEST_F(Editing, RollbackToFirstLineAndUndo) {
  keys("12+3=");
  select(0);
  // Rollback on "12 +" drops that line and every line after it, keeping only the events logged
  // before its operator: the log is back to "12" and the calculator is in entry with 12 shown, so
  // the operator can be typed again.
  c.acTpRollbackExecute();
  EXPECT_EQ(c.tape().count(), 0);
  EXPECT_EQ(view.display, "12");
  EXPECT_EQ(c.EventLog(), events("12"));
  EXPECT_EQ(c.CalcState().State, csEntry);
  expectLogReproducesTape();

  // Undo puts the cut tail back onto the log and replays it, so the three lines return, CutTail is
  // empty again and the line the rollback was made on is the current one.
  c.acTpUndoExecute();
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "3 =", "15 T"}));
  EXPECT_EQ(c.EventLog(), events("12+3="));
  EXPECT_TRUE(c.CutTail().empty());
  EXPECT_EQ(c.tape().current(), 0) << "the edited line is selected";
  expectLogReproducesTape();
}

TEST_F(Editing, RollbackContinuesFromStateBeforeLine) {
  keys("12+3=");
  select(1);
  // Rollback on "3 =" keeps the events up to the equals, so the entry 3 is still being typed: the
  // 4 typed next extends it to 34, and 12 + 34 gives the 46 total.
  c.acTpRollbackExecute();
  EXPECT_EQ(tape(), std::vector<std::string>{"12 +"});
  keys("4=");
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "34 =", "46 T"}));
  expectLogReproducesTape();
  // The first key typed after a rollback discards the cut tail, so there is nothing left for Undo
  // to restore.
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo)) << "typing ends the possibility to undo";
}

// With no number typed before the first "+", the operator line points at no earlier event
// (EventIndex -1): rolling back to it empties the log and moves all three events into the cut
// tail.
TEST_F(Editing, RollbackToOperatorLineOfFirstEvent) {
  keys("+5=");
  ASSERT_EQ(c.tape().line(0).EventIndex, -1);
  select(0);
  c.acTpRollbackExecute();
  EXPECT_TRUE(c.EventLog().empty());
  EXPECT_EQ(c.CutTail(), events("+5="));
  c.acTpUndoExecute();
  EXPECT_EQ(c.EventLog(), events("+5="));
  expectLogReproducesTape();
}

TEST_F(Editing, ChangeNumberThenUndo) {
  keys("12+3=");
  select(0);
  ASSERT_TRUE(c.isActionEnabled(ActionId::acTpNum));
  // Change-number mode shows its own colour and captions, turns the equals key into OK, locks the
  // tape, and disables operators, saving, copying and conversion; a refused key makes pressKey
  // return false.
  c.acTpNumExecute();
  EXPECT_TRUE(c.ChangeNumberMode());
  EXPECT_EQ(view.color, Colors::Aqua);
  EXPECT_EQ(view.caption, "Numarill - change number, press OK");
  EXPECT_EQ(c.modeInstruction(), "Change number, press OK");
  EXPECT_EQ(view.equalCaption, "OK");
  EXPECT_FALSE(view.tapeEnabled);
  EXPECT_FALSE(c.isEventEnabled(CalcEvent::Add));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acFilSave));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdCopy));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acConvert));
  EXPECT_FALSE(c.pressKey(CalcEvent::Add));

  // CE clears the old 12 and 7 takes its place; the "=" acts as OK. The change is placed after the
  // line's own number events and before its operator, so the log becomes 12[CE]7+3= and the replay
  // gives 7 + 3 = 10.
  keys("[CE]7=");
  EXPECT_FALSE(c.ChangeNumberMode());
  EXPECT_EQ(view.color, Colors::Lime);
  EXPECT_EQ(view.caption, "Numarill");
  EXPECT_EQ(c.modeInstruction(), "");
  EXPECT_EQ(view.equalCaption, "=");
  EXPECT_TRUE(view.tapeEnabled);
  EXPECT_EQ(c.EventLog(), events("12[CE]7+3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"7 +", "3 =", "10 T"}));
  EXPECT_EQ(view.display, "10");
  expectLogReproducesTape();

  // Undo of a number change restores the log as it was before the change, without the CE and the
  // new digits.
  c.acTpUndoExecute();
  EXPECT_EQ(c.EventLog(), events("12+3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "3 =", "15 T"}));
  expectLogReproducesTape();
}

TEST_F(Editing, ChangeNumberCausingErrorIsUndone) {
  keys("12/4=");
  select(1);
  c.acTpNumExecute();
  // Turning the 4 into 0 makes the replayed division fail: the controller shows one message,
  // undoes the change itself and leaves no error text behind.
  keys("[CE]0=");
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0],
            "The change you just made resulted in an error condition. Numarill will now undo that "
            "change.");
  EXPECT_EQ(c.EventLog(), events("12/4="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 /", "4 =", "3 T"}));
  EXPECT_EQ(c.LastErrorText(), "");
  expectLogReproducesTape();
}

TEST_F(Editing, ChangeOperatorReplacesWholeRunAndUndoRestoresIt) {
  // "-" pressed right after "+" replaces the operator, so the tape shows "5 -" while the log keeps
  // both keys.
  keys("5+-3=");
  EXPECT_EQ(tape(), (std::vector<std::string>{"5 -", "3 =", "2 T"}));
  select(0);
  ASSERT_TRUE(c.isActionEnabled(ActionId::acTpOp));
  // In change-operator mode the line's operator is shown as active, and digits and equals are
  // refused until a new operator is pressed.
  c.acTpOpExecute();
  EXPECT_TRUE(c.ChangeOperatorMode());
  EXPECT_EQ(view.color, Colors::Fuchsia);
  EXPECT_EQ(view.caption, "Numarill - press new operator");
  EXPECT_EQ(c.modeInstruction(), "Press new operator");
  EXPECT_EQ(view.activeOperator, CalcEvent::Subtract);
  EXPECT_FALSE(c.isEventEnabled(5));
  EXPECT_FALSE(c.isEventEnabled(CalcEvent::Equals));

  // The new operator replaces the whole run "+-" with one "*", so the log becomes 5*3= and the
  // total 15.
  keys("*");
  EXPECT_FALSE(c.ChangeOperatorMode());
  EXPECT_EQ(c.EventLog(), events("5*3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"5 *", "3 =", "15 T"}));
  expectLogReproducesTape();

  // Undo restores the run as it was typed, the replaced "+" included.
  c.acTpUndoExecute();
  EXPECT_EQ(c.EventLog(), events("5+-3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"5 -", "3 =", "2 T"}));
  expectLogReproducesTape();
}

TEST_F(Editing, RollbackAfterOperatorChangeCutsAtTheRightEvent) {
  keys("5+-3=");
  select(0);
  c.acTpOpExecute();
  keys("*");
  select(1);
  // After the operator change the log is 5*3=, one event shorter than before; the rollback must
  // cut at the "=" of this log, leaving 5*3, and not at a position counted in the old log.
  c.acTpRollbackExecute();
  EXPECT_EQ(c.EventLog(), events("5*3"));
  EXPECT_EQ(tape(), std::vector<std::string>{"5 *"});
  expectLogReproducesTape();
}

TEST_F(Editing, ChangeOperatorCausingErrorIsUndone) {
  keys("12+0=");
  select(0);
  c.acTpOpExecute();
  // Turning 12+0 into 12/0 divides by zero; the operator change has its own shorter message, and
  // the state returns to a shown result.
  keys("/");
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0], "This change caused an error; undoing");
  EXPECT_EQ(c.EventLog(), events("12+0="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "0 =", "12 T"}));
  EXPECT_EQ(c.CalcState().State, csResult);
  expectLogReproducesTape();
}

TEST_F(Editing, UndoBringsBackATapeThatEndedInError) {
  keys("5/0=");
  keys("c2+2=");
  // Rolling back to "2 +" leaves a log whose replay runs through the division by zero and the
  // clear all; Undo must replay those error lines again before the restored tail.
  select(3);
  c.acTpRollbackExecute();
  expectLogReproducesTape();
  c.acTpUndoExecute();
  EXPECT_EQ(tape(), (std::vector<std::string>{"5 /", "0 ERR", "0 CA", "2 +", "2 =", "4 T"}));
  expectLogReproducesTape();
}

TEST_F(Editing, WhichLinesMayBeEdited) {
  keys("2+3=+4=");
  // lines: 2 +, 3 =, 5 T, 5 +, 4 =, 9 T
  struct Case {
    std::vector<int> selected;  // the first becomes the current item
    bool rollback, number, op;
  };
  const Case cases[] = {
      {{0}, true, true, true},        // a typed number with an operator
      {{1}, true, true, false},       // a typed number with equals
      {{2}, false, false, false},     // a total line
      {{3}, true, false, true},       // a result with an operator
      {{5}, false, false, false},     // the last line
      {{0, 1}, false, false, false},  // two lines selected
      {{}, false, false, false},      // no highlighted line
  };
  // Each case sets the selection and the current line directly; the first selected index becomes
  // the current line, -1 when nothing is selected.
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "first selected " << (k.selected.empty() ? -1 : k.selected[0]));
    c.setSelection(k.selected);
    c.setCurrentLine(k.selected.empty() ? -1 : k.selected[0]);
    // Rollback is allowed on typed numbers and on a result that carries an operator; changing a
    // number only on typed numbers; changing an operator only on lines ending in an operator.
    // Totals, the last line, several lines or none allow no edit.
    EXPECT_EQ(c.isActionEnabled(ActionId::acTpRollback), k.rollback);
    EXPECT_EQ(c.isActionEnabled(ActionId::acTpNum), k.number);
    EXPECT_EQ(c.isActionEnabled(ActionId::acTpOp), k.op);
  }
}

TEST_F(Editing, ErrorAndClearAllLinesCannotBeRolledBackTo) {
  keys("5/0=c1+1=");
  // lines: 5 /, 0 ERR, 0 CA, 1 +, 1 =, 2 T
  for (int line : {1, 2}) {
    select(line);
    EXPECT_FALSE(c.isActionEnabled(ActionId::acTpRollback)) << line;
    // Calling the disabled rollback anyway is ignored: all six lines stay.
    c.acTpRollbackExecute();
    EXPECT_EQ(c.tape().count(), 6);
  }
}

TEST_F(Editing, RolledBackStateCarriesNoLineValue) {
  keys("5+3=");
  select(0);
  c.acTpRollbackExecute();
  // The state restored by a rollback holds no line value of its own, even though the line it came
  // from showed 5.
  EXPECT_EQ(c.CalcState().LineValue, 0);
  // CE then clear all: the calculator is already clear after the CE, so the clear all is refused
  // and prints no CA line.
  keys("[CE]c");
  EXPECT_EQ(c.tape().count(), 0) << "clear all on a clear calculator is refused";
  expectLogReproducesTape();
}

TEST_F(Editing, NewTapeAndUndo) {
  keys("2[M+]4+1=");
  // A new tape clears the tape, the log, the display and the memory, but keeps what it cleared for
  // Undo.
  c.acFilNewExecute();
  EXPECT_EQ(c.tape().count(), 0);
  EXPECT_TRUE(c.EventLog().empty());
  EXPECT_EQ(view.display, "0");
  EXPECT_EQ(c.CalcState().Memory, 0);
  ASSERT_TRUE(c.isActionEnabled(ActionId::acTpUndo));
  // Undo replays the restored events, the M+ included, so memory is 2 again and the last line is
  // both current and selected.
  c.acTpUndoExecute();
  EXPECT_EQ(tape(), (std::vector<std::string>{"2 M+", "4 +", "1 =", "5 T"}));
  EXPECT_EQ(c.tape().current(), 3);
  EXPECT_TRUE(c.tape().isSelected(3));
  EXPECT_EQ(c.CalcState().Memory, 2);
  expectLogReproducesTape();

  // After a second new tape, typing a key ends the chance to undo it.
  c.acFilNewExecute();
  keys("1");
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo));
}

TEST_F(Editing, UndoAfterNewTapeStartsFromEmptyMemory) {
  keys("2[M+]4+1=");
  select(1);
  c.acTpRollbackExecute();  // the undo state now holds memory 2
  c.acFilNewExecute();
  // Undo replays the whole log from a cleared memory: the M+ adds 2 to 0, giving 2, not the 4 it
  // would give if it started from the memory the rollback kept.
  c.acTpUndoExecute();
  EXPECT_EQ(c.CalcState().Memory, 2);
  expectLogReproducesTape();
}

TEST_F(Editing, NewTapeOnEmptyTapeLeavesNothingToUndo) {
  // A new tape on an empty tape keeps nothing, so Undo stays disabled.
  c.acFilNewExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo));
}

TEST_F(Editing, EventDumpMarksLinesWithoutSticking) {
  keys("[MC]5+3=");
  // One CR LF line per logged event, numbered from #00 with a two-digit hex code, some of them
  // marked with the tape line they printed.
  EXPECT_EQ(c.eventDump(), "#00 20\r\n#01 05 - Tape 1\r\n#02 0D\r\n#03 03 - Tape 2\r\n#04 28\r\n");
  keys("e");  // refused on a total: not logged
  keys("1e");
  // The refused "e" is not logged, so "1e" adds two events and the last line is #06; its 8
  // characters are the whole line, which must carry no tape mark.
  EXPECT_EQ(c.eventDump().substr(c.eventDump().size() - 8), "#06 2B\r\n");
}

TEST_F(Editing, EventDumpOfEmptyLogIsEmpty) { EXPECT_EQ(c.eventDump(), ""); }

}  // namespace

namespace {

// The controller keeps the calculator state after every 4,096 logged events;
// lineState replays from the last of them before a line.
constexpr std::size_t kCheckpointEvents = 4096;

using LongTape = ControllerTest;

// Every 53rd line and the lines whose event lies next to a checkpoint: their
// whole state, rebuilt, is the replay's.
void expectSampledStates(const Controller& c) {
  // Every line is compared whole with a replay from a clear state, but its full state only on a
  // sample, since lineState replays from a checkpoint and is slow.
  const ReplayedTape replayed = replayEventLog(c.EventLog(), c.engine());
  ASSERT_EQ(int(replayed.lines.size()), c.tape().count());
  for (int i = 0; i < c.tape().count(); ++i) {
    const TapeLine& line = c.tape().line(i);
    EXPECT_EQ(line, TapeLine::Of(replayed.lines[std::size_t(i)])) << "line " << i;
    // The position of the line's event within its block of 4,096, counted from one: EventIndex
    // 4095 gives 4096 % 4096 = 0, right on a checkpoint.
    const std::size_t event = std::size_t(line.EventIndex + 1) % kCheckpointEvents;
    const bool nearEnd = i >= c.tape().count() - 50;
    // The full state is checked on every 53rd line, on the last 50 lines, and where the event lies
    // within 2 of a checkpoint (positions 0 to 2 and 4094 to 4095).
    if (i % 53 != 0 && !nearEnd && event > 2 && event < kCheckpointEvents - 2) continue;
    EXPECT_EQ(c.lineState(i), replayed.lines[std::size_t(i)]) << "state of line " << i;
  }
}

TEST_F(LongTape, LineStatesAreRebuiltAcrossCheckpointsAndAfterAChange) {
  // Typed numbers, operators replaced, errors, memory and totals, over three
  // checkpoints.
  const char* phrases[] = {
      "1234.56+", "78.9-", "12*",   "3=",   "7/0=",  "c",    "5[MS]",     "2.5e3+",
      "[MR]*",    "9@",    "4[M+]", "15%=", "8+-2=", "[CE]", "3.1[BS]5+", "=="};
  std::string text;
  // With 16 phrases and a step of 7, which shares no factor with 16, each run of 16 phrases uses
  // every phrase once; the text grows until it has at least 4 × 4096 characters.
  for (std::size_t i = 0; text.size() < 4 * kCheckpointEvents; ++i) {
    const std::string phrase = phrases[(i * 7) % std::size(phrases)];
    // Errors only early: the change below must replay its tail without one.
    if (phrase == "7/0=" && text.size() > 2 * kCheckpointEvents) continue;
    text += phrase;
  }
  keys(text);
  // Key names and refused keys make the log shorter than the text, so more than three checkpoints
  // are required explicitly.
  ASSERT_GT(c.EventLog().size(), 3 * kCheckpointEvents);
  expectSampledStates(c);

  // A number changed just before a checkpoint: the digits typed during the
  // change carry the cut log past it, while the tape still holds the lines
  // behind the cut.
  int changed = -1;
  // The last such line: no checkpoint after it hides one taken during the change.
  for (int i = 0; i + 1 < c.tape().count(); ++i) {
    const TapeLine& line = c.tape().line(i);
    const std::size_t event = std::size_t(line.EventIndex + 1);
    select(i);
    if (event > kCheckpointEvents && event % kCheckpointEvents >= kCheckpointEvents - 8 &&
        c.isActionEnabled(ActionId::acTpNum))
      changed = i;
  }
  ASSERT_GE(changed, 0) << "no number to change just before a checkpoint";
  select(changed);
  const TCalcState before = c.lineState(changed);
  c.acTpNumExecute();
  ASSERT_TRUE(c.ChangeNumberMode());
  EXPECT_EQ(c.CalcState().Value, before.Value) << "the change starts from the line's state";
  // CE plus the nine characters of 1.2345678 are more events than the at most 8 left before the
  // checkpoint, so the change itself crosses it.
  keys("[CE]1.2345678");
  keys("=");
  ASSERT_FALSE(c.ChangeNumberMode());
  ASSERT_TRUE(view.messages.empty()) << "the change was accepted";
  // Example: EventIndex 8190 gives (8191 / 4096 + 1) × 4096 = 8192, the checkpoint after the
  // line's event, which the log must now pass.
  EXPECT_GT(c.EventLog().size(),
            kCheckpointEvents * ((before.EventIndex + 1) / kCheckpointEvents + 1))
      << "the typed digits carried the log past a checkpoint";
  expectSampledStates(c);
  // Lines beyond the tape's old length start from no state of the change.
  keys("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20=");
  expectSampledStates(c);

  // Undo returns to the log before the change, and every sampled state must match its replay
  // again.
  c.acTpUndoExecute();
  expectSampledStates(c);
}

}  // namespace
