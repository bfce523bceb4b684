// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapelist.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/machine.h"

namespace {

using namespace CalcEvent;

// Writes down every notification with what the list says at that moment, so a
// row can check both the order and that "about to" calls still see the lines.
class Recorder : public TapeListObserver {
 public:
  // Reads the list inside every callback, so the list must outlive the recorder; the prefix tells
  // several recorders apart when they share one log.
  Recorder(const TapeList& list, std::vector<std::string>& log, std::string prefix = "")
      : m_list(list), m_log(log), m_prefix(std::move(prefix)) {}

  // Logs the count as the callback sees it; the rows expect the count before the line is added, as
  // in appending 2 (count 2) followed by appended 2 (count 3).
  void lineAboutToBeAppended(int index) override {
    add("appending " + std::to_string(index) + count());
  }
  void lineAppended(int index) override { add("appended " + std::to_string(index) + count()); }
  void lineChanged(int index) override { add("changed " + std::to_string(index)); }
  void linesAboutToBeRemoved(int first, int last) override {
    add("removing " + std::to_string(first) + "-" + std::to_string(last) + count());
  }
  void linesRemoved(int first, int last) override {
    add("removed " + std::to_string(first) + "-" + std::to_string(last) + count());
  }
  // Replacement carries no index, so the count alone shows the old size before and the new size
  // after.
  void linesAboutToBeReplaced() override { add("replacing" + count()); }
  void linesReplaced() override { add("replaced" + count()); }
  // Logs the selection as the list reports it at this moment, with indexes in the order
  // selectedIndexes returns them, giving [1 4], or [] when nothing is selected.
  void selectionChanged() override {
    std::string text = "selection [";
    for (int index : m_list.selectedIndexes())
      text += (text.back() == '[' ? "" : " ") + std::to_string(index);
    add(text + "]");
  }
  // Also logs the list's own current(), so a row can show whether the list already holds the new
  // value when the call arrives.
  void currentChanged(int previous, int current) override {
    add("current " + std::to_string(previous) + " to " + std::to_string(current) + " (list " +
        std::to_string(m_list.current()) + ")");
  }

 private:
  std::string count() const { return " (count " + std::to_string(m_list.count()) + ")"; }
  void add(const std::string& text) { m_log.push_back(m_prefix + text); }

  // Held by reference; the recorder owns neither the list nor the log.
  const TapeList& m_list;
  std::vector<std::string>& m_log;
  std::string m_prefix;
};

// Only LineOp is set; these tests care about the order of notifications, not the numbers on the
// lines.
TCalcState lineWith(int op) {
  TCalcState line;
  line.LineOp = op;
  return line;
}

// A list of `lines` lines; `selected` selected and `current` current before the
// recorder starts listening.
struct Start {
  // The defaults give an empty tape with nothing selected and -1, meaning no current line.
  Start(int lineCount = 0, std::vector<int> selectedLines = {}, int currentLine = -1)
      : lines(lineCount), selected(std::move(selectedLines)), current(currentLine) {}
  int lines;
  std::vector<int> selected;
  int current;
};

// One parameterised row: the start state, the change made while the recorder listens, and the
// exact log that change must produce.
struct NotificationCase {
  const char* name;
  Start start;
  std::function<void(TapeList&)> change;
  std::vector<std::string> expected;
};

// Test listings name a row by its name, not by its bytes.
void PrintTo(const NotificationCase& row, std::ostream* out) { *out << row.name; }

// Drives Machine once for each event, as key presses would, writing into list. logged increases
// with each call and is passed as that call's running count. LineSelection::SelectNew is passed,
// and the rows expect the new line to become current and selected.
void feed(TapeList& list, TCalcState& state, std::vector<TCalcEvent> events) {
  std::size_t logged = 0;
  EngineContext engine;
  for (TCalcEvent event : events)
    Machine(event, state, list, logged++, LineSelection::SelectNew, engine);
}

// A function-local static is built once, on first use, so ValuesIn and the test bodies refer to
// the same rows.
const std::vector<NotificationCase>& notificationCases() {
  static const std::vector<NotificationCase> cases = {
      {"append tells before and after",
       {2, {}, -1},
       [](TapeList& l) { l.appendLine(lineWith(Add)); },
       {"appending 2 (count 2)", "appended 2 (count 3)"}},
      {"an interactive operator appends, makes current, selects",
       {},
       [](TapeList& l) {
         TCalcState state;
         // A number followed by an operator: the row expects one appended line, which becomes
         // current and is then selected, in that order.
         feed(l, state, {5, Add});
       },
       {"appending 0 (count 0)", "appended 0 (count 1)", "current -1 to 0 (list 0)",
        "selection [0]"}},
      {"the next interactive line replaces the selection",
       {1, {0}, 0},
       [](TapeList& l) {
         TCalcState state;
         feed(l, state, {5, Add});
       },
       {"appending 1 (count 1)", "appended 1 (count 2)", "selection []", "current 0 to 1 (list 1)",
        "selection [1]"}},
      {"replace-last changes the last line in place",
       {},
       [](TapeList& l) {
         TCalcState state;
         feed(l, state, {5, Add, Subtract});
       },
       {"appending 0 (count 0)", "appended 0 (count 1)", "current -1 to 0 (list 0)",
        "selection [0]", "changed 0"}},
      {"redraw of a line outside the tape tells nothing",
       {2, {}, -1},
       [](TapeList& l) { l.redrawLine(2); },
       {}},
      {"remove-from tells before, after, then selection and current",
       {4, {1, 3}, 3},
       [](TapeList& l) { l.removeFrom(2); },
       {"removing 2-3 (count 4)", "removed 2-3 (count 2)", "selection [1]",
        "current 3 to -1 (list -1)"}},
      {"remove-from below the selection and current tells only the removal",
       {4, {0}, 1},
       [](TapeList& l) { l.removeFrom(3); },
       {"removing 3-3 (count 4)", "removed 3-3 (count 3)"}},
      {"remove-from past the end tells nothing",
       {3, {}, -1},
       [](TapeList& l) { l.removeFrom(3); },
       {}},
      {"a new note redraws its line",
       {3, {}, -1},
       [](TapeList& l) { l.setNote(1, "rent"); },
       {"changed 1"}},
      {"the same note again, or removing no note, tells nothing",
       {3, {}, -1},
       [](TapeList& l) {
         l.setNote(1, "rent");
         l.setNote(1, "rent");
         l.setNote(2, "");
         l.setNote(3, "outside");
       },
       {"changed 1"}},
      {"clear removes every line",
       {3, {0, 1, 2}, 2},
       [](TapeList& l) { l.clear(); },
       {"removing 0-2 (count 3)", "removed 0-2 (count 0)", "selection []",
        "current 2 to -1 (list -1)"}},
      {"clear of an empty tape tells nothing", {}, [](TapeList& l) { l.clear(); }, {}},
      {"select one line", {3, {}, -1}, [](TapeList& l) { l.selectLine(1); }, {"selection [1]"}},
      {"select a selected line tells nothing",
       {3, {1}, -1},
       [](TapeList& l) { l.selectLine(1); },
       {}},
      {"deselect one line", {3, {0, 1}, -1}, [](TapeList& l) { l.deselect(0); }, {"selection [1]"}},
      {"select range tells once",
       {6, {0}, -1},
       [](TapeList& l) { l.selectRange(2, 4, true); },
       {"selection [0 2 3 4]"}},
      {"select range is clipped to the tape",
       {3, {}, -1},
       [](TapeList& l) { l.selectRange(-5, 99, true); },
       {"selection [0 1 2]"}},
      {"deselect range tells once",
       {6, {0, 2, 3, 5}, -1},
       [](TapeList& l) { l.selectRange(1, 3, false); },
       {"selection [0 5]"}},
      {"range that changes nothing tells nothing",
       {6, {2, 3}, -1},
       [](TapeList& l) { l.selectRange(2, 3, true); },
       {}},
      {"set selection replaces the set in one change",
       {6, {0, 1}, -1},
       [](TapeList& l) {
         // The duplicate 4 and the indexes 9 and -1, which lie outside the six lines, are dropped;
         // the row expects the rest in ascending order, [1 4], reported in one change.
         l.setSelection({4, 1, 4, 9, -1});
       },
       {"selection [1 4]"}},
      {"set selection to the same set tells nothing",
       {6, {1, 4}, -1},
       [](TapeList& l) {
         // The same set given in a different order counts as no change.
         l.setSelection({4, 1});
       },
       {}},
      {"clear selection tells once",
       {6, {0, 2, 5}, -1},
       [](TapeList& l) { l.clearSelection(); },
       {"selection []"}},
      {"clear an empty selection tells nothing",
       {6, {}, -1},
       [](TapeList& l) { l.clearSelection(); },
       {}},
      {"current item change",
       {3, {}, -1},
       [](TapeList& l) { l.setCurrent(2); },
       {"current -1 to 2 (list 2)"}},
      {"current item unchanged tells nothing",
       {3, {}, 2},
       [](TapeList& l) { l.setCurrent(2); },
       {}},
      {"current item outside the tape means none",
       {3, {}, 1},
       [](TapeList& l) { l.setCurrent(3); },
       {"current 1 to -1 (list -1)"}},
      {"taking another tape's lines replaces them whole",
       {3, {0, 1}, 0},
       [](TapeList& l) {
         TapeList other;
         for (int i = 0; i < 5; ++i) other.appendLine(lineWith(Subtract));
         other.selectLast();
         l.takeLinesFrom(other);
       },
       {"replacing (count 3)", "replaced (count 5)", "selection [4]", "current 0 to 4 (list 4)"}},
      {"select last makes the last line the one selected and current",
       {3, {0, 1}, 0},
       [](TapeList& l) { l.selectLast(); },
       {"selection [2]", "current 0 to 2 (list 2)"}},
  };
  return cases;
}

class Notifications : public ::testing::TestWithParam<NotificationCase> {};

// The start state is built before the recorder is added, so only the row's change is logged. The
// recorder is removed before the check, so nothing done during teardown lands in the log.
TEST_P(Notifications, Sequence) {
  const NotificationCase& row = GetParam();
  TapeList list;
  for (int i = 0; i < row.start.lines; ++i) list.appendLine(lineWith(Add));
  list.setSelection(row.start.selected);
  list.setCurrent(row.start.current);
  std::vector<std::string> log;
  Recorder recorder(list, log);
  list.addObserver(&recorder);
  row.change(list);
  list.removeObserver(&recorder);
  EXPECT_EQ(log, row.expected);
}

// Parameter names in gtest may hold only letters, digits and underscores, so every other character
// becomes an underscore, as in append_tells_before_and_after.
std::string rowName(const ::testing::TestParamInfo<NotificationCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(TapeList, Notifications, ::testing::ValuesIn(notificationCases()),
                         rowName);

// Observers are told in the order they were added, and adding one already present is ignored. A
// removed observer hears nothing afterwards, so only second logs the selection.
TEST(TapeListObservers, SeveralAreToldInTheOrderAdded) {
  TapeList list;
  std::vector<std::string> log;
  Recorder first(list, log, "first: "), second(list, log, "second: ");
  list.addObserver(&first);
  list.addObserver(&second);
  list.addObserver(&first);  // a second add changes nothing
  list.appendLine(lineWith(Add));
  list.removeObserver(&first);
  list.selectLine(0);
  EXPECT_EQ(
      log, (std::vector<std::string>{"first: appending 0 (count 0)",
                                     "second: appending 0 (count 0)", "first: appended 0 (count 1)",
                                     "second: appended 0 (count 1)", "second: selection [0]"}));
}

// Selecting 0-9, deselecting 3-5 and then 9 leaves 0 1 2 6 7 8, six lines. removeFrom(5) drops the
// selected 8 and keeps 2. A later range of 0-4 counts the already selected 2 once, giving five.
TEST(TapeListSelection, QueriesFollowBulkCalls) {
  TapeList list;
  for (int i = 0; i < 10; ++i) list.appendLine(lineWith(Add));
  list.selectRange(0, 9, true);
  list.selectRange(3, 5, false);
  list.deselect(9);
  EXPECT_EQ(list.selectedCount(), 6);
  EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{0, 1, 2, 6, 7, 8}));
  EXPECT_EQ(list.isSelected(4), false);
  EXPECT_EQ(list.isSelected(6), true);
  list.setSelection({8, 2});
  EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{2, 8}));
  EXPECT_EQ(list.isSelected(0), false);
  list.removeFrom(5);
  EXPECT_EQ(list.selectedIndexes(), std::vector<int>{2});
  list.selectRange(0, 4, true);
  EXPECT_EQ(list.selectedCount(), 5);
}

// Notes are keyed by line index. An empty text drops a note, and removeFrom drops the notes at and
// after its index. takeLinesFrom hands this tape's former notes to the other tape, and clear
// leaves none.
TEST(TapeListNotes, RemovedLinesTakeTheirNotesAndNewTapesBringTheirOwn) {
  TapeList list;
  for (int k = 0; k < 4; ++k) list.appendLine(lineWith(Add));
  list.setNote(0, "first");
  list.setNote(2, "third");
  list.setNote(3, "fourth");
  EXPECT_EQ(list.note(2), "third");
  EXPECT_EQ(list.note(1), "");
  EXPECT_EQ(list.notesFrom(2), (TapeNotes{{2, "third"}, {3, "fourth"}}));
  list.setNote(2, "");
  list.removeFrom(3);
  EXPECT_EQ(list.notes(), (TapeNotes{{0, "first"}}));
  list.appendLine(lineWith(Add));
  EXPECT_EQ(list.note(3), "") << "a new line at a removed line's place has no note";

  TapeList other;
  other.appendLine(lineWith(Add));
  other.setNote(0, "other");
  list.takeLinesFrom(other);
  EXPECT_EQ(list.notes(), (TapeNotes{{0, "other"}}));
  EXPECT_EQ(other.notes(), (TapeNotes{{0, "first"}}));
  list.clear();
  EXPECT_TRUE(list.notes().empty());
}

}  // namespace
