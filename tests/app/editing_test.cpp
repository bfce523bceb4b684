#include "controllerfixture.h"

namespace {

using Editing = ControllerTest;

TEST_F(Editing, RollbackToFirstLineAndUndo) {
  keys("12+3=");
  select(0);
  c.acTpRollbackExecute();
  EXPECT_EQ(c.Tape().Count(), 0);
  EXPECT_EQ(view.display, "12");
  EXPECT_EQ(c.EventLog(), events("12"));
  EXPECT_EQ(c.CalcState().State, csEntry);
  expectLogReproducesTape();

  c.acTpUndoExecute();
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "3 =", "15 T"}));
  EXPECT_EQ(c.EventLog(), events("12+3="));
  EXPECT_TRUE(c.CutTail().empty());
  EXPECT_EQ(c.Tape().Current(), 0) << "the edited line is selected";
  expectLogReproducesTape();
}

TEST_F(Editing, RollbackContinuesFromStateBeforeLine) {
  keys("12+3=");
  select(1);
  c.acTpRollbackExecute();
  EXPECT_EQ(tape(), std::vector<std::string>{"12 +"});
  keys("4=");
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "34 =", "46 T"}));
  expectLogReproducesTape();
  EXPECT_FALSE(c.IsActionEnabled(ActionId::acTpUndo)) << "typing ends the possibility to undo";
}

TEST_F(Editing, RollbackToOperatorLineOfFirstEvent) {
  keys("+5=");
  ASSERT_EQ(c.Tape().Line(0).EventIndex, -1);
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
  ASSERT_TRUE(c.IsActionEnabled(ActionId::acTpNum));
  c.acTpNumExecute();
  EXPECT_TRUE(c.ChangeNumberMode());
  EXPECT_EQ(view.color, Colors::Aqua);
  EXPECT_EQ(view.caption, "Numarill - change number, press OK");
  EXPECT_EQ(c.ModeInstruction(), "Change number, press OK");
  EXPECT_EQ(view.equalCaption, "OK");
  EXPECT_FALSE(view.tapeEnabled);
  EXPECT_FALSE(c.IsEventEnabled(CalcEvent::Add));
  EXPECT_FALSE(c.IsActionEnabled(ActionId::acFilSave));
  EXPECT_FALSE(c.IsActionEnabled(ActionId::acEdCopy));
  EXPECT_FALSE(c.IsActionEnabled(ActionId::acConvert));
  EXPECT_FALSE(c.PressKey(CalcEvent::Add));

  keys("[CE]7=");
  EXPECT_FALSE(c.ChangeNumberMode());
  EXPECT_EQ(view.color, Colors::Lime);
  EXPECT_EQ(view.caption, "Numarill");
  EXPECT_EQ(c.ModeInstruction(), "");
  EXPECT_EQ(view.equalCaption, "=");
  EXPECT_TRUE(view.tapeEnabled);
  EXPECT_EQ(c.EventLog(), events("12[CE]7+3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"7 +", "3 =", "10 T"}));
  EXPECT_EQ(view.display, "10");
  expectLogReproducesTape();

  c.acTpUndoExecute();
  EXPECT_EQ(c.EventLog(), events("12+3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"12 +", "3 =", "15 T"}));
  expectLogReproducesTape();
}

TEST_F(Editing, ChangeNumberCausingErrorIsUndone) {
  keys("12/4=");
  select(1);
  c.acTpNumExecute();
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
  keys("5+-3=");
  EXPECT_EQ(tape(), (std::vector<std::string>{"5 -", "3 =", "2 T"}));
  select(0);
  ASSERT_TRUE(c.IsActionEnabled(ActionId::acTpOp));
  c.acTpOpExecute();
  EXPECT_TRUE(c.ChangeOperatorMode());
  EXPECT_EQ(view.color, Colors::Fuchsia);
  EXPECT_EQ(view.caption, "Numarill - press new operator");
  EXPECT_EQ(c.ModeInstruction(), "Press new operator");
  EXPECT_EQ(view.activeOperator, CalcEvent::Subtract);
  EXPECT_FALSE(c.IsEventEnabled(5));
  EXPECT_FALSE(c.IsEventEnabled(CalcEvent::Equals));

  keys("*");
  EXPECT_FALSE(c.ChangeOperatorMode());
  EXPECT_EQ(c.EventLog(), events("5*3="));
  EXPECT_EQ(tape(), (std::vector<std::string>{"5 *", "3 =", "15 T"}));
  expectLogReproducesTape();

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
  c.acTpRollbackExecute();
  EXPECT_EQ(c.EventLog(), events("5*3"));
  EXPECT_EQ(tape(), std::vector<std::string>{"5 *"});
  expectLogReproducesTape();
}

TEST_F(Editing, ChangeOperatorCausingErrorIsUndone) {
  keys("12+0=");
  select(0);
  c.acTpOpExecute();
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
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "first selected " << (k.selected.empty() ? -1 : k.selected[0]));
    c.Tape().ClearSelection();
    c.Tape().SetCurrent(k.selected.empty() ? -1 : k.selected[0]);
    for (int line : k.selected) c.Tape().SelectLine(line);
    EXPECT_EQ(c.IsActionEnabled(ActionId::acTpRollback), k.rollback);
    EXPECT_EQ(c.IsActionEnabled(ActionId::acTpNum), k.number);
    EXPECT_EQ(c.IsActionEnabled(ActionId::acTpOp), k.op);
  }
}

TEST_F(Editing, ErrorAndClearAllLinesCannotBeRolledBackTo) {
  keys("5/0=c1+1=");
  // lines: 5 /, 0 ERR, 0 CA, 1 +, 1 =, 2 T
  for (int line : {1, 2}) {
    select(line);
    EXPECT_FALSE(c.IsActionEnabled(ActionId::acTpRollback)) << line;
    c.acTpRollbackExecute();
    EXPECT_EQ(c.Tape().Count(), 6);
  }
}

TEST_F(Editing, RolledBackStateCarriesNoLineValue) {
  keys("5+3=");
  select(0);
  c.acTpRollbackExecute();
  EXPECT_EQ(c.CalcState().LineValue, 0);
  keys("[CE]c");
  EXPECT_EQ(c.Tape().Count(), 0) << "clear all on a clear calculator is refused";
  expectLogReproducesTape();
}

TEST_F(Editing, NewTapeAndUndo) {
  keys("2[M+]4+1=");
  c.acFilNewExecute();
  EXPECT_EQ(c.Tape().Count(), 0);
  EXPECT_TRUE(c.EventLog().empty());
  EXPECT_EQ(view.display, "0");
  EXPECT_EQ(c.CalcState().Memory, 0);
  ASSERT_TRUE(c.IsActionEnabled(ActionId::acTpUndo));
  c.acTpUndoExecute();
  EXPECT_EQ(tape(), (std::vector<std::string>{"2 M+", "4 +", "1 =", "5 T"}));
  EXPECT_EQ(c.Tape().Current(), 3);
  EXPECT_TRUE(c.Tape().IsSelected(3));
  EXPECT_EQ(c.CalcState().Memory, 2);
  expectLogReproducesTape();

  c.acFilNewExecute();
  keys("1");
  EXPECT_FALSE(c.IsActionEnabled(ActionId::acTpUndo));
}

TEST_F(Editing, UndoAfterNewTapeStartsFromEmptyMemory) {
  keys("2[M+]4+1=");
  select(1);
  c.acTpRollbackExecute();  // the undo state now holds memory 2
  c.acFilNewExecute();
  c.acTpUndoExecute();
  EXPECT_EQ(c.CalcState().Memory, 2);
  expectLogReproducesTape();
}

TEST_F(Editing, NewTapeOnEmptyTapeLeavesNothingToUndo) {
  c.acFilNewExecute();
  EXPECT_FALSE(c.IsActionEnabled(ActionId::acTpUndo));
}

TEST_F(Editing, EventDumpMarksLinesWithoutSticking) {
  keys("[MC]5+3=");
  EXPECT_EQ(c.EventDump(), "#00 20\r\n#01 05 - Tape 1\r\n#02 0D\r\n#03 03 - Tape 2\r\n#04 28\r\n");
  keys("e");  // refused on a total: not logged
  keys("1e");
  EXPECT_EQ(c.EventDump().substr(c.EventDump().size() - 8), "#06 2B\r\n");
}

TEST_F(Editing, EventDumpOfEmptyLogIsEmpty) { EXPECT_EQ(c.EventDump(), ""); }

}  // namespace
