// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <map>

#include "app/keymap.h"
#include "controllerfixture.h"

namespace {

using enum ActionId;

// These are the six states the expectation table's columns test, in column order. kModes must keep
// the same order, because the strings built in EveryActionInEveryMode are compared column by
// column.
enum class Mode {
  Normal,
  ChangingNumber,
  ChangingOperator,
  EmptyTape,
  ConversionListMissing,
  InsertingLine
};
constexpr Mode kModes[] = {Mode::Normal,    Mode::ChangingNumber,        Mode::ChangingOperator,
                           Mode::EmptyTape, Mode::ConversionListMissing, Mode::InsertingLine};

// Puts a controller into a mode. Every mode has text on the clipboard and, apart
// from the empty tape, the tape of 12 + 3 = with its first line highlighted and
// an unchanged number change behind it, so Undo is possible.
// Gives the controller a conversion list that loads, or one that fails to.
void loadConversions(Controller& c, bool loads) {
  static SilentConversionReporter silent;
  // Points the controller at small.dat or none.dat under the test data's convert folder, then
  // loads at once. Afterwards the list is either built or has failed to load.
  c.setConversionSource(
      std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / (loads ? "small.dat" : "none.dat"),
      silent);
  c.loadConvList();
}

void enter(Controller& c, MemoryClipboard& clipboard, Mode mode) {
  // The clipboard holds "7" in every mode, so paste's state depends on the mode alone.
  clipboard.setContents("7", nullptr);
  loadConversions(c, mode != Mode::ConversionListMissing);
  // The empty tape keeps only the clipboard text and the conversion list.
  if (mode == Mode::EmptyTape) return;
  // parseKeyText turns "12+3=" into events, which are fed one by one as key presses.
  for (TCalcEvent event : parseKeyText("12+3=").events) c.pressKey(event);
  c.selectLines(0, 0);
  c.acTpNumExecute();
  c.acEqualExecute();
  // An ASSERT here returns from enter only. The caller then goes on, and its table comparison
  // fails.
  ASSERT_EQ(c.CutTail().empty(), false);
  ASSERT_EQ(c.tape().current(), 0);
  // At most one of these runs: the last three modes leave a change or an insertion open.
  // ConversionListMissing differs from Normal only in its list.
  if (mode == Mode::ChangingNumber) c.acTpNumExecute();
  if (mode == Mode::ChangingOperator) c.acTpOpExecute();
  if (mode == Mode::InsertingLine) c.beginInsertLine();
}

using ActionStates_ = ControllerTest;

// Per action, its state in the six modes: "E" enabled, "-" disabled, with "c"
// behind it when checked.
const std::map<std::string_view, std::string_view> kExpectedStates = {
    // clang-format off
    //                  normal  number  operator  empty  no list insert
    {"acDig00",        "E       E       -         E      E       E"},
    {"acDig01",        "E       E       -         E      E       E"},
    {"acDig02",        "E       E       -         E      E       E"},
    {"acDig03",        "E       E       -         E      E       E"},
    {"acDig04",        "E       E       -         E      E       E"},
    {"acDig05",        "E       E       -         E      E       E"},
    {"acDig06",        "E       E       -         E      E       E"},
    {"acDig07",        "E       E       -         E      E       E"},
    {"acDig08",        "E       E       -         E      E       E"},
    {"acDig09",        "E       E       -         E      E       E"},
    {"acBpDiv",        "E       -       E         E      E       E"},
    {"acBpMul",        "E       -       E         E      E       E"},
    {"acBpSub",        "E       -       E         E      E       E"},
    {"acBpAdd",        "E       -       E         E      E       E"},
    {"acBpPow",        "E       -       E         E      E       E"},
    {"acUpRev",        "E       E       -         E      E       E"},
    {"acUpSqt",        "E       -       -         E      E       -"},
    {"acUpInv",        "E       -       -         E      E       -"},
    {"acSamCE",        "E       E       -         E      E       E"},
    // Clear all cancels each change.
    {"acSamCA",        "E       E       E         E      E       E"},
    {"acSamMC",        "E       -       -         E      E       -"},
    {"acSamMS",        "E       -       -         E      E       -"},
    {"acSamMP",        "E       -       -         E      E       -"},
    {"acSamMM",        "E       -       -         E      E       -"},
    {"acEqual",        "E       E       -         E      E       -"},
    {"acXSciE",        "E       E       -         E      E       E"},
    {"acXBkSp",        "E       E       -         E      E       E"},
    {"acXPcnt",        "E       -       -         E      E       -"},
    {"acXMemR",        "E       -       -         E      E       -"},
    {"acXDPnt",        "E       E       -         E      E       E"},
    {"acFilNew",       "E       -       -         E      E       -"},
    {"acFilOpen",      "E       -       -         E      E       -"},
    {"acFilSave",      "E       -       -         -      E       -"},
    {"acFilPrint",     "E       -       -         -      E       -"},
    {"acFilExportPdf", "E       -       -         -      E       -"},
    {"acFilExit",      "E       E       E         E      E       E"},
    {"acEdCopy",       "E       -       -         -      E       -"},
    {"acEdPaste",      "E       -       -         E      E       -"},
    {"acEdResult",     "E       E       E         E      E       E"},
    {"acEdOptions",    "E       E       E         E      E       E"},
    {"acConvOpt",      "E       E       E         E      -       E"},
    {"acConvInv",      "E       E       E         E      E       E"},
    {"acConvert",      "E       -       -         E      -       -"},
    {"acVuFloat",      "Ec      Ec      Ec        Ec     Ec      Ec"},
    {"acVu2Dec",       "E       E       E         E      E       E"},
    {"acVu3Dec",       "E       E       E         E      E       E"},
    {"acVu4Dec",       "E       E       E         E      E       E"},
    {"acVuCurr",       "E       E       E         E      E       E"},
    {"acOptKeepTape",  "E       E       E         E      E       E"},
    {"acVuVisible",    "Ec      Ec      Ec        Ec     Ec      Ec"},
    {"acVuFont",       "E       E       E         E      E       E"},
    {"acTpDefFont",    "E       E       E         E      E       E"},
    {"acTpRollback",   "E       -       -         -      E       -"},
    {"acTpNum",        "E       -       -         -      E       -"},
    {"acTpOp",         "E       -       -         -      E       -"},
    {"acTpUndo",       "E       -       -         -      E       -"},
    {"acTpNote",       "E       -       -         -      E       -"},
    {"acTpDelLine",    "E       -       -         -      E       -"},
    {"acTpInsLine",    "E       -       -         -      E       -"},
    {"acHelpHelp",     "E       E       E         E      E       E"},
    {"acHelpAbout",    "E       E       E         E      E       E"},
    {"acFilExportCsv", "E       -       -         -      E       -"},
    {"acEdFind",       "E       -       -         -      E       -"},
    {"popClearSel",    "E       -       -         E      E       -"},
    // clang-format on
};

// The table's cells with one space between them.
std::string oneSpaced(std::string_view cells) {
  // Collapses each run of spaces to one and drops leading spaces. For example, "Ec      E       -"
  // becomes "Ec E -", the form EveryActionInEveryMode builds. A trailing run would leave one
  // space.
  std::string text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] != ' ') {
      text += cells[i];
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  return text;
}

TEST(ActionStatesTable, ListsEveryAction) {
  // The table needs exactly one row per action. A new action fails here until it gets a row.
  ASSERT_EQ(kExpectedStates.size(), std::size_t(ActionCount));
  for (const ActionInfo& action : actions())
    EXPECT_EQ(kExpectedStates.count(action.name), 1u) << action.name;
}

// Each mode gets its own view, clipboard and controller rather than the fixture's, so no state
// carries over between modes. Per action, cells are appended in kModes order, such as "E E - E E
// E".
TEST_F(ActionStates_, EveryActionInEveryMode) {
  std::map<std::string_view, std::string> seen;
  for (Mode mode : kModes) {
    ShownView modeView;
    MemoryClipboard modeClipboard;
    Controller controller(modeView, modeClipboard);
    enter(controller, modeClipboard, mode);
    const ActionStateSet states = controller.actionStates();
    for (const ActionInfo& action : actions()) {
      std::string& text = seen[action.name];
      if (!text.empty()) text += ' ';
      text += states.enabled(action.id) ? "E" : "-";
      if (states.checked(action.id)) text += 'c';
      // The snapshot from actionStates() must agree with the single query for every action in
      // every mode.
      EXPECT_EQ(states.enabled(action.id), controller.isActionEnabled(action.id)) << action.name;
    }
  }
  for (const auto& [name, states] : kExpectedStates)
    EXPECT_EQ(seen[name], oneSpaced(states)) << name;
}

TEST_F(ActionStates_, DisplayFormatCheckFollowsFixFloat) {
  const ActionId formats[] = {acVuFloat, acVu2Dec, acVu3Dec, acVu4Dec, acVuCurr};
  // Each DisplayMode 0..4 must leave exactly the matching format checked and the other four
  // unchecked.
  for (int mode = 0; mode < 5; ++mode) {
    c.acFixFloatExecute(DisplayMode(mode));
    const ActionStateSet states = c.actionStates();
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(states.checked(formats[other]), other == mode)
          << "format " << mode << ", action " << other;
  }
}

TEST_F(ActionStates_, TapeVisibleIsTheControllersFlag) {
  // The tape starts visible. One toggle unchecks the action, which stays enabled.
  EXPECT_EQ(c.tapeVisible(), true);
  c.acVuVisibleExecute();
  EXPECT_EQ(c.actionStates().checked(acVuVisible), false);
  EXPECT_EQ(c.actionStates().enabled(acVuVisible), true);
}

TEST_F(ActionStates_, KeepTapeIsTheControllersOption) {
  // The option starts off, and each call toggles it, as both the controller's flag and the check
  // mark show.
  EXPECT_EQ(c.actionStates().checked(acOptKeepTape), false);
  c.acOptKeepTapeExecute();
  EXPECT_EQ(c.keepTape(), true);
  EXPECT_EQ(c.actionStates().checked(acOptKeepTape), true);
  c.acOptKeepTapeExecute();
  EXPECT_EQ(c.actionStates().checked(acOptKeepTape), false);
}

TEST_F(ActionStates_, PrintAndPdfNeedALineAndNoChange) {
  // An empty tape disables both. After "5+", a line exists and both are enabled.
  EXPECT_EQ(c.isActionEnabled(acFilPrint), false) << "an empty tape";
  EXPECT_EQ(c.isActionEnabled(acFilExportPdf), false);
  keys("5+");
  EXPECT_EQ(c.isActionEnabled(acFilPrint), true);
  EXPECT_EQ(c.isActionEnabled(acFilExportPdf), true);
}

TEST_F(ActionStates_, ConvertOptionsWaitForTheListAndForAnOpenDialog) {
  // Before any load, the options are disabled but the Convert key counts as enabled. An open
  // conversion dialog disables only the options, and closing it enables them again.
  EXPECT_EQ(c.isActionEnabled(acConvOpt), false) << "no list built yet";
  EXPECT_EQ(c.isActionEnabled(acConvert), true) << "the key counts as enabled before the load";
  loadConversions(c, true);
  EXPECT_EQ(c.isActionEnabled(acConvOpt), true);
  c.setConvFormOpen(true);
  EXPECT_EQ(c.isActionEnabled(acConvOpt), false);
  c.setConvFormOpen(false);
  EXPECT_EQ(c.isActionEnabled(acConvOpt), true);
}

// The key map's last steps: the keys of the two changes and the Convert key.
TEST_F(ActionStates_, RunKeyActionAcceptsChangesAndConverts) {
  keys("12+3=");
  select(0);
  c.acTpNumExecute();
  EXPECT_EQ(c.runKeyAction(acSamCE), true);
  EXPECT_EQ(c.runKeyAction(acDig07), true);
  EXPECT_EQ(c.runKeyAction(acBpAdd), false) << "operators wait for the change to end";
  EXPECT_EQ(c.runKeyAction(acEqual), true);
  EXPECT_EQ(c.ChangeNumberMode(), false);
  EXPECT_EQ(tape(), (std::vector<std::string>{"7 +", "3 =", "10 T"}));

  select(0);
  c.acTpOpExecute();
  EXPECT_EQ(c.runKeyAction(acDig05), false) << "digits wait for the change to end";
  EXPECT_EQ(c.runKeyAction(acBpMul), true);
  EXPECT_EQ(c.ChangeOperatorMode(), false);
  EXPECT_EQ(tape(), (std::vector<std::string>{"7 *", "3 =", "21 T"}));
  expectLogReproducesTape();

  keys("c2");
  // The factor 12, applied by Multiply, turns the displayed 2 into 24.
  c.TakeConversion(
      {"length", "feet", "inches", "12", SpecialConversion::Factor, CalcEvent::Multiply});
  EXPECT_EQ(c.runKeyAction(acConvert), true);
  EXPECT_EQ(view.display, "24");
  // A second controller, on the same view and clipboard but with a list that failed to load,
  // refuses Convert.
  Controller failed(view, clipboard);
  loadConversions(failed, false);
  EXPECT_EQ(failed.runKeyAction(acConvert), false);
}

TEST_F(ActionStates_, AKeyTypedThroughTheMapIsInteractive) {
  // KeyFilter turns each key-down into the action to run. Each key is released before the next
  // goes down, so typing 2 + 3 Enter gives the tape shown below with the total line selected.
  KeyFilter filter;
  for (int key :
       {VirtualKey::Key0 + 2, VirtualKey::Add, VirtualKey::Key0 + 3, VirtualKey::Return}) {
    const KeyDownOutcome outcome = filter.keyDown(key, KeyModifiers::None);
    ASSERT_TRUE(outcome.run.has_value());
    c.runKeyAction(*outcome.run);
    filter.keyUp(key);
  }
  EXPECT_EQ(tape(), (std::vector<std::string>{"2 +", "3 =", "5 T"}));
  EXPECT_EQ(c.tape().selectedIndexes(), std::vector<int>{2});
}

}  // namespace
