// SPDX-License-Identifier: GPL-3.0-or-later
// The one dispatcher of commands, runCommand, and the selection calls both front
// ends change the tape's selection with.
#include <filesystem>
#include <functional>
#include <map>

#include "controllerfixture.h"

namespace {

using enum ActionId;

// A controller of its own with everything a front end would see of it.
struct Session {
  ShownView view;
  MemoryClipboard clipboard;
  Controller c{view, clipboard};

  void keys(const std::string& text) {
    for (TCalcEvent event : parseKeyText(text).events) c.pressKey(event);
  }
};

// What a command can change, taken whole so that two sessions compare at once.
struct Seen {
  LiveCalculation live;
  std::vector<std::string> tape;
  std::vector<int> selection;
  int current;
  bool keepTape;
  bool tapeVisible;
  std::string clipboardText;
  std::vector<std::uint8_t> clipboardBlock;
  ConversionSettings conversion;
  Controller::FileDialogMemory dialogs;
  std::vector<std::string> messages;

  explicit Seen(const Session& s)
      : live(s.c.live()),
        tape(s.c.TapeText()),
        selection(s.c.tape().selectedIndexes()),
        current(s.c.tape().current()),
        keepTape(s.c.keepTape()),
        tapeVisible(s.c.tapeVisible()),
        clipboardText(s.clipboard.text()),
        clipboardBlock(s.clipboard.privateBlock()),
        conversion(s.c.conversion()),
        dialogs(s.c.dialogs()),
        messages(s.view.messages) {}
  bool operator==(const Seen&) const = default;
};

// Lines 12 +, 3 =, 15 T, 5 MS; line 0 highlighted (its number and operator may be
// changed), a memory, a conversion list and text on the clipboard to paste.
void typical(Session& s) {
  static SilentConversionReporter silent;
  s.c.setConversionSource(std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "small.dat",
                          silent);
  s.c.loadConvList();
  s.keys("12+3=5[MS]");
  s.c.selectLines(0, 0);
  s.clipboard.setContents("7", nullptr);
}

struct Row {
  ActionId id;
  CommandNeeds needs;
  // For a command that runs: the same command as the controller has always
  // offered it, run on a twin session; runCommand must leave the same.
  std::function<void(Session&)> direct;
  // Puts the session where the command is enabled and has something to do.
  std::function<void(Session&)> setup = typical;
};

void press(Session& s, ActionId id) { s.c.pressKey(actionInfo(id).eventCode); }

std::vector<Row> commandTable() {
  std::vector<Row> rows;
  // Every keypad key runs as the key itself: a click is a key press.
  for (int i = 0; i < KeypadActionCount; ++i) {
    const auto id = ActionId(i);
    rows.push_back({id, CommandNeeds::Nothing, [id](Session& s) { press(s, id); }});
  }
  const auto none = CommandNeeds::Nothing;
  const auto afterRollback = [](Session& s) {
    typical(s);
    s.c.acTpRollbackExecute();
  };
  const auto inTwoDecimals = [](Session& s) {
    typical(s);
    s.c.acFixFloatExecute(DisplayMode::Fixed2);
  };
  const std::vector<Row> commands = {
      {acFilNew, none, [](Session& s) { s.c.acFilNewExecute(); }},
      {acFilOpen, CommandNeeds::OpenDialog, nullptr},
      {acFilSave, CommandNeeds::SaveDialog, nullptr},
      {acFilPrint, CommandNeeds::PrintDialog, nullptr},
      {acFilExportPdf, CommandNeeds::ExportPdfDialog, nullptr},
      {acFilExit, CommandNeeds::Exit, nullptr},
      {acEdCopy, none, [](Session& s) { s.c.acEdCopyExecute(); }},
      {acEdPaste, none, [](Session& s) { s.c.acEdPasteExecute(); }},
      {acEdResult, none, [](Session& s) { s.c.acEdResultExecute(); }},
      {acEdOptions, CommandNeeds::PasteOptionsDialog, nullptr},
      {acConvOpt, CommandNeeds::ConvertOptionsDialog, nullptr},
      {acConvInv, none, [](Session& s) { s.c.acConvInvExecute(); }},
      {acConvert, none, [](Session& s) { s.c.acConvertExecute(); }},
      {acVuFloat, none, [](Session& s) { s.c.acFixFloatExecute(DisplayMode::Float); },
       inTwoDecimals},
      {acVu2Dec, none, [](Session& s) { s.c.acFixFloatExecute(DisplayMode::Fixed2); }},
      {acVu3Dec, none, [](Session& s) { s.c.acFixFloatExecute(DisplayMode::Fixed3); }},
      {acVu4Dec, none, [](Session& s) { s.c.acFixFloatExecute(DisplayMode::Fixed4); }},
      {acVuCurr, none, [](Session& s) { s.c.acFixFloatExecute(DisplayMode::Currency); }},
      {acOptKeepTape, none, [](Session& s) { s.c.acOptKeepTapeExecute(); }},
      {acVuVisible, none, [](Session& s) { s.c.acVuVisibleExecute(); }},
      {acVuFont, CommandNeeds::TapeFontDialog, nullptr},
      {acTpDefFont, CommandNeeds::DefaultTapeFont, nullptr},
      {acTpRollback, none, [](Session& s) { s.c.acTpRollbackExecute(); }},
      {acTpNum, none, [](Session& s) { s.c.acTpNumExecute(); }},
      {acTpOp, none, [](Session& s) { s.c.acTpOpExecute(); }},
      {acTpUndo, none, [](Session& s) { s.c.acTpUndoExecute(); }, afterRollback},
      {acTpNote, CommandNeeds::NoteDialog, nullptr},
      {acTpDelLine, none, [](Session& s) { s.c.deleteLine(); }},
      {acTpInsLine, none, [](Session& s) { s.c.beginInsertLine(); }},
      {acHelpHelp, CommandNeeds::HelpWindow, nullptr},
      {acHelpAbout, CommandNeeds::AboutBox, nullptr},
      {acFilExportCsv, CommandNeeds::ExportCsvDialog, nullptr},
      {acEdFind, CommandNeeds::FindBar, nullptr},
      {popClearSel, none, [](Session& s) { s.c.clearSelection(); }},
  };
  rows.insert(rows.end(), commands.begin(), commands.end());
  return rows;
}

TEST(Commands, EveryActionRunsOrNamesItsDialog) {
  const std::vector<Row> table = commandTable();
  std::map<ActionId, const Row*> byId;
  for (const Row& row : table)
    EXPECT_TRUE(byId.emplace(row.id, &row).second) << "twice: " << actionInfo(row.id).name;
  for (const ActionInfo& action : actions()) {
    SCOPED_TRACE(action.name);
    const auto found = byId.find(action.id);
    ASSERT_NE(found, byId.end()) << "a command without a row in this table";
    const Row& row = *found->second;
    Session session;
    row.setup(session);
    ASSERT_TRUE(session.c.isActionEnabled(action.id)) << "the setup must enable the command";
    session.view.calls.clear();
    const Seen before(session);
    EXPECT_EQ(session.c.runCommand(action.id), row.needs);
    const Seen after(session);
    if (!row.direct) {
      // A command that needs a dialog changes nothing before the dialog's answer.
      EXPECT_TRUE(after == before) << "changed something before its dialog";
      continue;
    }
    EXPECT_FALSE(after == before) << "did nothing";
    Session twin;
    row.setup(twin);
    twin.view.calls.clear();
    row.direct(twin);
    EXPECT_TRUE(after == Seen(twin)) << "ran otherwise than its command";
    EXPECT_EQ(session.view.calls, twin.view.calls) << "showed otherwise than its command";
  }
}

TEST(Commands, ADisabledCommandDoesNothing) {
  // During a change of a number most commands wait; none of them may run, and
  // none may ask for its dialog.
  Session session;
  typical(session);
  session.c.acTpNumExecute();
  ASSERT_TRUE(session.c.ChangeNumberMode());
  int disabled = 0;
  for (const ActionInfo& action : actions()) {
    if (session.c.isActionEnabled(action.id)) continue;
    SCOPED_TRACE(action.name);
    ++disabled;
    const Seen before(session);
    EXPECT_EQ(session.c.runCommand(action.id), CommandNeeds::Nothing);
    EXPECT_TRUE(Seen(session) == before);
  }
  EXPECT_GT(disabled, 10);
}

TEST(Commands, KeepTapeIsToldToTheView) {
  Session session;
  session.c.runCommand(acOptKeepTape);
  EXPECT_TRUE(session.c.keepTape());
  EXPECT_TRUE(session.view.keepTape) << "a front end writes the option at once";
  session.c.runCommand(acOptKeepTape);
  EXPECT_FALSE(session.view.keepTape);
}

// The calls that move the tape's current line and selection.
TEST(TapeSelection, CallsSetTheCurrentLineAndTheSelection) {
  Session s;
  s.keys("1+2+3+4=");  // five lines
  ASSERT_EQ(s.c.tape().count(), 5);
  struct Case {
    const char* name;
    std::function<void(Controller&)> call;
    std::vector<int> selection;
    int current;
  };
  const Case cases[] = {
      {"one line", [](Controller& c) { c.selectLines(2, 2); }, {2}, 2},
      {"a run of lines", [](Controller& c) { c.selectLines(1, 3); }, {1, 2, 3}, 1},
      {"a run past the end is clipped", [](Controller& c) { c.selectLines(3, 99); }, {3, 4}, 3},
      {"a selection keeps the current line",
       [](Controller& c) {
         c.selectLines(4, 4);
         c.setSelection({0, 2, 2, 9});
       },
       {0, 2},
       4},
      {"the current line alone",
       [](Controller& c) {
         c.selectLines(1, 1);
         c.setCurrentLine(3);
       },
       {1},
       3},
      {"no current line",
       [](Controller& c) {
         c.selectLines(1, 1);
         c.setCurrentLine(-1);
       },
       {1},
       -1},
      {"a clear keeps the current line",
       [](Controller& c) {
         c.selectLines(1, 2);
         c.clearSelection();
       },
       {},
       1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.call(s.c);
    EXPECT_EQ(s.c.tape().selectedIndexes(), k.selection);
    EXPECT_EQ(s.c.tape().current(), k.current);
  }
}

TEST(TapeSelection, TheSelectionDecidesWhatMayBeEdited) {
  Session s;
  s.keys("12+3=");
  s.c.selectLines(0, 0);
  EXPECT_TRUE(s.c.isActionEnabled(acTpNum));
  s.c.selectLines(0, 1);
  EXPECT_FALSE(s.c.isActionEnabled(acTpNum)) << "two lines selected";
  s.c.clearSelection();
  s.c.setCurrentLine(0);
  EXPECT_TRUE(s.c.isActionEnabled(acTpNum)) << "the current line alone is highlighted";
  s.c.runCommand(popClearSel);
  EXPECT_EQ(s.c.tape().selectedCount(), 0);
}

}  // namespace
