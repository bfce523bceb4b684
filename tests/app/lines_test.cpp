// SPDX-License-Identifier: GPL-3.0-or-later
// Delete line, Insert line and notes through the controller: each edit with its
// tape, display and log before and after, Undo, the refusals and the errors of
// the replay, and the notes that follow their lines through every edit.
#include <sstream>

#include "base/numarillerror.h"
#include "controllerfixture.h"
#include "support/errorcapture.h"

namespace {

using Lines = ControllerTest;

// The message compared against view.messages when an edit's replay fails and is undone.
const char* const kChangeFailed =
    "The change you just made resulted in an error condition. Numarill will now undo that change.";

// One edit on a fresh tape. AReplayThatFailsIsUndone leaves tape, display and log empty and checks
// only the message and the unchanged state.
struct LineEditCase {
  const char* name;
  const char* keys;   // the tape before
  int line;           // the highlighted line
  const char* typed;  // Insert line: the number and the operator; nullptr: Delete line
  std::vector<std::string> tape;
  const char* display;
  const char* log;
};

TEST_F(Lines, DeleteAndInsertThenUndo) {
  const LineEditCase cases[] = {
      {"deleting a middle term", "10+20+30=", 1, nullptr, {"10 +", "30 =", "40 T"}, "40", "10+30="},
      {"deleting the first line", "10+20=", 0, nullptr, {"20 =", "20 T"}, "20", "20="},
      {"the operators that replaced the line's operator go with it",
       "10+20+-30=",
       1,
       nullptr,
       {"10 +", "30 =", "40 T"},
       "40",
       "10+30="},
      {"the previous line keeps the operators that replaced its own",
       "10+-20+30=",
       1,
       nullptr,
       {"10 -", "30 =", "-20 T"},
       "-20",
       "10+-30="},
      {"a number typed with corrections goes whole",
       "10+2[BS]5*3=",
       1,
       nullptr,
       {"10 +", "3 =", "13 T"},
       "13",
       "10+3="},
      {"after a total the next number starts a new calculation",
       "2+3=4*5=",
       3,
       nullptr,
       {"2 +", "3 =", "5 T", "5 =", "5 T"},
       "5",
       "2+3=5="},
      {"after an error line",
       "1/0=5+3=",
       2,
       nullptr,
       {"1 /", "0 ERR", "3 =", "3 T"},
       "3",
       "1/0=3="},
      {"inserting before a middle term",
       "10+30=",
       1,
       "20+",
       {"10 +", "20 +", "30 =", "60 T"},
       "60",
       "10+20+30="},
      {"inserting before the first line",
       "10+30=",
       0,
       "5*",
       {"5 *", "10 +", "30 =", "80 T"},
       "80",
       "5*10+30="},
      {"inserting before an equals line",
       "2*3=",
       1,
       "4+",
       {"2 *", "4 +", "3 =", "11 T"},
       "11",
       "2*4+3="},
      {"inserting behind an operator run",
       "10+-30=",
       1,
       "5+",
       {"10 -", "5 +", "30 =", "35 T"},
       "35",
       "10+-5+30="},
      {"a sign first needs a clear entry of its own",
       "2+3=4*5=",
       3,
       "[+/-]7+",
       {"2 +", "3 =", "5 T", "-7 +", "4 *", "5 =", "-15 T"},
       "-15",
       "2+3=[CE][+/-]7+4*5="},
      {"an operator at once inserts zero",
       "10+30=",
       1,
       "+",
       {"10 +", "0 +", "30 =", "40 T"},
       "40",
       "10+[CE]+30="},
      {"a number typed with corrections",
       "10+30=",
       1,
       "2.[BS]5+",
       {"10 +", "25 +", "30 =", "65 T"},
       "65",
       "10+2.[BS]5+30="},
  };
  for (const LineEditCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Each case starts on a new tape so no case sees another's lines or log.
    c.acFilNewExecute();
    keys(row.keys);
    // The state before the edit is kept so the Undo at the end can be compared with it.
    const std::vector<std::string> tapeBefore = tape();
    const std::vector<TCalcEvent> logBefore = c.EventLog();
    const std::string displayBefore = view.display;
    select(row.line);
    if (row.typed) {
      // ASSERT returns from the whole test, so a disabled command stops the later cases too.
      ASSERT_TRUE(c.isActionEnabled(ActionId::acTpInsLine));
      c.beginInsertLine();
      EXPECT_TRUE(c.insertLineMode());
      // Insert mode starts from 0, not from the highlighted line's number.
      EXPECT_EQ(view.display, "0") << "the display waits for the new number";
      keys(row.typed);
      // The operator key that ends the typed text also ends insert mode.
      EXPECT_FALSE(c.insertLineMode());
    } else {
      ASSERT_TRUE(c.isActionEnabled(ActionId::acTpDelLine));
      c.deleteLine();
    }
    EXPECT_EQ(tape(), row.tape);
    EXPECT_EQ(view.display, row.display);
    EXPECT_EQ(c.EventLog(), events(row.log));
    EXPECT_EQ(c.tape().current(), row.line) << "the line at the edited place is highlighted";
    EXPECT_TRUE(view.messages.empty());
    expectLogReproducesTape();

    // Undo must restore all three together: tape, log and display.
    ASSERT_TRUE(c.isActionEnabled(ActionId::acTpUndo));
    c.acTpUndoExecute();
    EXPECT_EQ(tape(), tapeBefore);
    EXPECT_EQ(c.EventLog(), logBefore);
    EXPECT_EQ(view.display, displayBefore);
    expectLogReproducesTape();
  }
}

// A replay logs refused keys too, and a code without a key changes nothing: an
// operator run may hold such events between its operators. Change operator,
// Delete line and Insert line take the whole run, up to its last operator key,
// as the line's operator. Each step is keys ("k"), event codes ("e"), a line
// to highlight ("s"), or an edit: "ins" (then keys), "del", "chg" (then the
// operator key). After every step the log replays to the tape shown, and Undo
// of the last edit brings back the tape and the log before it.
TEST_F(Lines, AnOperatorRunHoldsTheKeysThatChangedNothing) {
  // kind is one of "k", "e", "s", "ins", "del" or "chg", as the comment above describes.
  struct Step {
    const char* kind;
    std::string text;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> tape;
  };
  // In the first case, the final tape 5 *, 3 =, 15 T holds only if the whole run before 3, refused
  // key included, became *. In the second, 5 - 7 + 3 gives 1, so the inserted line sits behind
  // that run's last operator.
  const Case cases[] = {
      {"change operator takes a refused key inside the run",
       {{"k", "@-3="}, {"s", "0"}, {"ins", "5+"}, {"s", "0"}, {"chg", "*"}},
       {"5 *", "3 =", "15 T"}},
      {"insert line starts behind the whole run",
       {{"k", "@-3="}, {"s", "0"}, {"ins", "5+"}, {"s", "1"}, {"ins", "7+"}},
       {"5 -", "7 +", "3 =", "1 T"}},
      {"delete line leaves the previous line's run whole",
       {{"k", "@-3+4="}, {"s", "0"}, {"ins", "5+"}, {"s", "1"}, {"del", ""}},
       {"5 -", "4 =", "1 T"}},
      {"a code without a key inside the run",
       {{"e", "10 16 14"}, {"k", "c"}, {"s", "0"}, {"chg", "-"}},
       {"0 -", "0 CA"}},
      {"delete line takes the refused keys of its own run",
       {{"k", "5*3-"}, {"e", "21 22 13"}, {"k", "4="}, {"s", "1"}, {"del", ""}},
       {"5 *", "4 =", "20 T"}},
      {"a key that changes the state ends the run",
       {{"k", "5+[MS]-3="}, {"s", "0"}, {"chg", "*"}},
       {"5 *", "5 MS", "3 =", "2 T"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    // Only edit steps set these, so the final Undo is compared with the state before the last
    // edit.
    std::vector<std::string> tapeBefore;
    std::vector<TCalcEvent> logBefore;
    for (const Step& step : row.steps) {
      SCOPED_TRACE(std::string(step.kind) + " " + step.text);
      const std::string kind = step.kind;
      if (kind == "s") {
        select(std::stoi(step.text));
        // Selecting a line is not an edit, so the checks after each step are skipped for it.
        continue;
      }
      if (kind == "ins" || kind == "del" || kind == "chg") {
        tapeBefore = tape();
        logBefore = c.EventLog();
      }
      if (kind == "k") {
        keys(step.text);
      } else if (kind == "e") {
        std::istringstream codes(step.text);
        // Codes go straight to pressKey, bypassing the key-text parser, so events without a key
        // can be logged.
        for (int code = 0; codes >> code;) c.pressKey(code);
      } else if (kind == "ins") {
        ASSERT_TRUE(c.isActionEnabled(ActionId::acTpInsLine));
        c.beginInsertLine();
        keys(step.text);
      } else if (kind == "del") {
        ASSERT_TRUE(c.isActionEnabled(ActionId::acTpDelLine));
        c.deleteLine();
      } else {
        ASSERT_TRUE(c.isActionEnabled(ActionId::acTpOp));
        // Change operator waits for the new operator key, which the step's text supplies.
        c.acTpOpExecute();
        keys(step.text);
      }
      // Every edit, once its keys are typed, must leave no change or insertion pending.
      EXPECT_FALSE(c.isEditing());
      expectLogReproducesTape();
    }
    EXPECT_EQ(tape(), row.tape);
    EXPECT_TRUE(view.messages.empty());
    ASSERT_TRUE(c.isActionEnabled(ActionId::acTpUndo));
    c.acTpUndoExecute();
    EXPECT_EQ(tape(), tapeBefore);
    EXPECT_EQ(c.EventLog(), logBefore);
    expectLogReproducesTape();
  }
}

// Insert mode takes over the caption, the colour and the display while the tape stays as it was
// and cannot be used.
TEST_F(Lines, InsertModeTakesANumberThenAnOperator) {
  keys("10+30=");
  select(1);
  c.beginInsertLine();
  EXPECT_EQ(view.caption, "Numarill - insert a number and an operator");
  EXPECT_EQ(c.modeInstruction(), "Insert a number and an operator");
  EXPECT_EQ(view.color, Colors::Aqua);
  EXPECT_FALSE(view.tapeEnabled);
  EXPECT_TRUE(view.led) << "the display is editable";
  EXPECT_EQ(tape(), (std::vector<std::string>{"10 +", "30 =", "40 T"})) << "the tape stays";
  // Only keys that build a number or end it with an operator are accepted, plus the clear keys.
  // Equals, percent, square root, reciprocal and the memory keys are refused.
  for (TCalcEvent key : events("5.e[+/-][BS][CE]+-*/^[CA]"))
    EXPECT_TRUE(c.isEventEnabled(key)) << key;
  for (TCalcEvent key : events("=%@r[MR][MS][M+][M-][MC]"))
    EXPECT_FALSE(c.isEventEnabled(key)) << key;
  // Every file, edit and tape command is off until the insertion ends or is cancelled.
  for (ActionId id :
       {ActionId::acFilNew, ActionId::acFilOpen, ActionId::acFilSave, ActionId::acEdCopy,
        ActionId::acEdPaste, ActionId::acConvert, ActionId::acTpRollback, ActionId::acTpNum,
        ActionId::acTpOp, ActionId::acTpUndo, ActionId::acTpNote, ActionId::acTpDelLine,
        ActionId::acTpInsLine, ActionId::popClearSel})
    EXPECT_FALSE(c.isActionEnabled(id)) << actionInfo(id).name;
  keys("2");
  // Half-typed insertions are not kept; the kept log still holds the tape before the edit.
  EXPECT_EQ(c.keptLog(), events("10+30=")) << "a crash now reopens the tape as it was";
  // The operator completes the insertion and puts the normal caption and colour back.
  keys("+");
  EXPECT_EQ(view.caption, "Numarill");
  EXPECT_EQ(view.color, Colors::Lime);
  EXPECT_TRUE(view.tapeEnabled);
  EXPECT_EQ(c.modeInstruction(), "");
}

TEST_F(Lines, ClearAllCancelsTheInsertion) {
  // Both spellings of clear all are tried.
  for (const char* cancel : {"c", "[CA]"}) {
    SCOPED_TRACE(cancel);
    c.acFilNewExecute();
    keys("10+30=");
    select(1);
    c.beginInsertLine();
    keys("25");
    keys(cancel);
    EXPECT_FALSE(c.insertLineMode());
    EXPECT_EQ(tape(), (std::vector<std::string>{"10 +", "30 =", "40 T"}));
    EXPECT_EQ(c.EventLog(), events("10+30="));
    EXPECT_EQ(view.display, "40");
    EXPECT_EQ(view.caption, "Numarill");
    EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo)) << "nothing was changed";
    EXPECT_EQ(c.tape().current(), 1);
    expectLogReproducesTape();
  }
}

TEST_F(Lines, AReplayThatFailsIsUndone) {
  const LineEditCase cases[] = {
      {"a deleted divisor leaves a division by zero", "6/2+0=", 1, nullptr, {}, "", ""},
      {"an error later on the tape stops the replay", "6/2+3=0r", 1, nullptr, {}, "", ""},
      {"an inserted zero divisor", "6/2=", 1, "0+", {}, "", ""},
      {"an inserted number that makes a later power divide by zero",
       "6-3^2[+/-]=",
       1,
       "3-",
       {},
       "",
       ""},
  };
  for (const LineEditCase& row : cases) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    // Cleared so only this case's message is compared.
    view.messages.clear();
    keys(row.keys);
    const std::vector<std::string> tapeBefore = tape();
    const std::vector<TCalcEvent> logBefore = c.EventLog();
    select(row.line);
    if (row.typed) {
      c.beginInsertLine();
      keys(row.typed);
    } else {
      c.deleteLine();
    }
    // Exactly one message, and the tape, log and insert mode are as before the edit.
    EXPECT_EQ(view.messages, std::vector<std::string>{kChangeFailed});
    EXPECT_EQ(tape(), tapeBefore);
    EXPECT_EQ(c.EventLog(), logBefore);
    EXPECT_FALSE(c.insertLineMode());
    expectLogReproducesTape();
  }
}

TEST_F(Lines, WhichLinesMayBeDeletedOrInsertedBefore) {
  struct Case {
    const char* name;
    const char* keys;
    std::vector<int> selected;  // the first becomes the current item
    // Whether Delete line, Insert line and Note are expected to be enabled.
    bool remove, insert, note;
  };
  // Deletion is allowed only on a typed number followed by an operator. Insertion is allowed
  // before a typed number, a square root's number or a memory line, but not before totals,
  // results, errors, clear-all lines or the last line. Notes need exactly one highlighted line.
  const Case cases[] = {
      {"a typed number with an operator", "2+3=4+", {0}, true, true, true},
      {"a typed number with equals", "2+3=4+", {1}, false, true, true},
      {"a total line", "2+3=4+", {2}, false, false, true},
      {"the last line", "2+3=4+", {3}, false, false, true},
      {"an error line", "1/0=5+", {1}, false, false, true},
      {"a clear-all line", "5c6+", {0}, false, false, true},
      {"a square root's number", "9@+1+", {0}, false, true, true},
      {"a square root's result with an operator", "9@+1+", {1}, false, false, true},
      {"a memory line", "5[M+]2+", {0}, false, true, true},
      {"a result with an operator", "2+3=+4=", {3}, false, false, true},
      {"two lines selected", "2+3=4+", {0, 1}, false, false, false},
      {"no highlighted line", "2+3=4+", {}, false, false, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    keys(row.keys);
    c.setSelection(row.selected);
    // -1 stands for no current line when nothing is selected.
    c.setCurrentLine(row.selected.empty() ? -1 : row.selected[0]);
    EXPECT_EQ(c.isActionEnabled(ActionId::acTpDelLine), row.remove);
    EXPECT_EQ(c.isActionEnabled(ActionId::acTpInsLine), row.insert);
    EXPECT_EQ(c.isActionEnabled(ActionId::acTpNote), row.note);
    // A disabled command changes nothing.
    const std::vector<TCalcEvent> log = c.EventLog();
    // Calling a disabled command directly must leave the log alone and must not enter insert mode.
    if (!row.remove) c.deleteLine();
    if (!row.insert) c.beginInsertLine();
    EXPECT_EQ(c.EventLog(), log);
    EXPECT_FALSE(c.insertLineMode());
  }
}

TEST_F(Lines, NoteCommandsWaitForAChangeToEnd) {
  keys("2+3=4+");
  select(0);
  // A number change is in progress, so the line commands are off and setNote is ignored.
  c.acTpNumExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpNote));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpDelLine));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpInsLine));
  c.setNote("rent");
  EXPECT_EQ(c.tape().note(0), "");
  keys("=");
  // A pending operator change blocks notes the same way.
  c.acTpOpExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpNote));
}

// --- Notes -----------------------------------------------------------------

std::vector<std::string> notesOf(const Controller& c) {
  // One entry per tape line, empty where the line has no note, so whole lists can be compared by
  // position.
  std::vector<std::string> notes;
  for (int i = 0; i < c.tape().count(); ++i) notes.push_back(c.tape().note(i));
  return notes;
}

TEST_F(Lines, SettingANote) {
  keys("12+3=");
  select(1);
  // The revision must move so that keeping the tape and counting unsaved changes notice a note
  // edit.
  const std::uint64_t revision = c.logRevision();
  c.setNote("  invoice 4711  ");
  EXPECT_EQ(c.tape().note(1), "invoice 4711") << "spaces at either end are dropped";
  EXPECT_NE(c.logRevision(), revision) << "the kept tape and the unsaved count see it";
  EXPECT_EQ(notesOf(c), (std::vector<std::string>{"", "invoice 4711", ""}));
  c.setNote("   ");
  // A note that trims to nothing clears the line's note.
  EXPECT_EQ(c.tape().note(1), "") << "an empty note removes it";
}

TEST_F(Lines, TheLastLineAndTotalsTakeNotes) {
  keys("12+3=");
  select(2);
  c.setNote("total");
  EXPECT_EQ(c.tape().note(2), "total");
}

TEST_F(Lines, BadNotesAreRefusedAndChangeNothing) {
  keys("12+3=");
  // A valid note is set first, so each refusal can be shown to keep it.
  select(0);
  c.setNote("rent");
  const struct {
    std::string text;
    const char* message;
  } rows[] = {
      {std::string(201, 'x'), TapeNote::TooLong},
      {"a\tb", TapeNote::ControlCharacter},
      {"a\nb", TapeNote::ControlCharacter},
      {"a\xFF", TapeNote::NotUtf8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(errorOf([&] { c.setNote(row.text); }), row.message);
    // Each refused note is reported through the thrown error and leaves the earlier note in place.
    EXPECT_EQ(c.tape().note(0), "rent");
  }
  c.setNote(std::string(200, 'x'));
  EXPECT_EQ(c.tape().note(0), std::string(200, 'x'));
}

TEST_F(Lines, ANoteEndsTheChanceToUndo) {
  keys("12+3=");
  select(1);
  // Rollback can be undone, until the note below is set.
  c.acTpRollbackExecute();
  ASSERT_TRUE(c.isActionEnabled(ActionId::acTpUndo));
  select(0);
  c.setNote("rent");
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo));
  // After the note, the rolled-back tape 12+3 is what is kept, not the tape before the rollback.
  EXPECT_EQ(c.keptLog(), events("12+3")) << "the kept tape is the one the user sees";
  EXPECT_EQ(c.keptNotes(), (TapeNotes{{0, "rent"}}));
}

class NotedTape : public Lines {
 protected:
  // 10 +, 20 +, 30 +, 40 =, 100 T, each with a note.
  void SetUp() override {
    // Ends with a total, giving five lines: 10 +, 20 +, 30 +, 40 =, 100 T.
    keys("10+20+30+40=");
    const char* const notes[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) {
      select(i);
      c.setNote(notes[i]);
    }
  }
  const std::vector<std::string> before{"a", "b", "c", "d", "e"};
};

TEST_F(NotedTape, ChangesKeepEachLinesNoteByPosition) {
  select(1);
  c.acTpNumExecute();
  // While the change is pending, the kept notes are still the tape's five notes.
  EXPECT_EQ(c.keptNotes(), (TapeNotes{{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}}));
  keys("[CE]5=");
  // 20 becomes 5, so the total is 10+5+30+40 = 85, and each note stays on its line.
  EXPECT_EQ(tape(), (std::vector<std::string>{"10 +", "5 +", "30 +", "40 =", "85 T"}));
  EXPECT_EQ(notesOf(c), before);
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), before);

  select(2);
  c.acTpOpExecute();
  keys("*");
  // Operators apply in key order, so 10+20+30 gives 60, and 60*40 gives 2,400.
  EXPECT_EQ(tape(), (std::vector<std::string>{"10 +", "20 +", "30 *", "40 =", "2,400 T"}));
  EXPECT_EQ(notesOf(c), before);
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), before);
}

TEST_F(NotedTape, ALineTheReplayNoLongerMakesLosesItsNote) {
  c.acFilNewExecute();
  keys("2+2=[+/-]");  // 2 +, 2 =, 4 T, 4 ±
  for (int i = 0; i < 4; ++i) {
    select(i);
    c.setNote(std::string(1, char('a' + i)));
  }
  select(1);
  c.acTpNumExecute();
  keys("[CE]2[+/-]=");  // the total becomes 0, whose sign change is refused
  EXPECT_EQ(tape(), (std::vector<std::string>{"2 +", "-2 =", "0 T"}));
  // The refused sign change no longer makes a fourth line, so note d goes with it; Undo brings it
  // back.
  EXPECT_EQ(notesOf(c), (std::vector<std::string>{"a", "b", "c"}));
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(NotedTape, RollbackAndNewTapeDropNotesThatUndoBringsBack) {
  select(2);
  c.acTpRollbackExecute();
  EXPECT_EQ(notesOf(c), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(c.keptNotes(), (TapeNotes{{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}}));
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), before);

  c.acFilNewExecute();
  // A new tape starts with no notes, but the kept notes and Undo still hold the old five.
  EXPECT_TRUE(c.tape().notes().empty());
  EXPECT_EQ(c.keptNotes().size(), 5u);
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), before);
}

TEST_F(NotedTape, DeleteDropsTheLinesNoteAndMovesTheOthersUp) {
  select(1);
  c.deleteLine();
  // 10+30+40 = 80, and the deleted line's note b goes with it.
  EXPECT_EQ(tape(), (std::vector<std::string>{"10 +", "30 +", "40 =", "80 T"}));
  EXPECT_EQ(notesOf(c), (std::vector<std::string>{"a", "c", "d", "e"}));
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), before);
}

TEST_F(NotedTape, InsertMovesTheNotesBelowDown) {
  select(1);
  c.beginInsertLine();
  keys("5+");
  // 10+5+20+30+40 = 105; the new line gets an empty note and b to e move down one.
  EXPECT_EQ(tape(), (std::vector<std::string>{"10 +", "5 +", "20 +", "30 +", "40 =", "105 T"}));
  EXPECT_EQ(notesOf(c), (std::vector<std::string>{"a", "", "b", "c", "d", "e"}));
  c.acTpUndoExecute();
  EXPECT_EQ(notesOf(c), before);

  select(1);
  c.beginInsertLine();
  // Clear all cancels the insertion, so no line or note moves.
  keys("5c");
  EXPECT_EQ(notesOf(c), before) << "a cancelled insertion keeps every note";
}

TEST_F(NotedTape, AFailedEditKeepsTheNotes) {
  c.acFilNewExecute();
  keys("6/2+0=");
  select(1);
  c.setNote("two");
  c.deleteLine();
  EXPECT_EQ(view.messages.back(), kChangeFailed);
  EXPECT_EQ(c.tape().note(1), "two");
}

}  // namespace
