// SPDX-License-Identifier: GPL-3.0-or-later
// The tape's name and the titles, find, the selection's sum and the CSV export
// through the controller.
#include <filesystem>
#include <functional>

#include "app/recenttapes.h"
#include "controllerfixture.h"
#include "settings/inifile.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

class TapeTools : public ControllerTest {
 protected:
  TempFolder dir;
};

// Writes the tape as month.tape, then saves and exports it under other names: text, CSV, a CSV in
// a subfolder and a PDF. None of these may change the tape's file name or caption, while each
// dialog keeps its own last choice.
TEST_F(TapeTools, ExportsNeverRenameTheTape) {
  keys("12+3+");
  // This is the only path the tape itself is written to, so it is the name every later check
  // expects.
  const std::string tape = dir.file("month.tape");
  c.WriteTapeFile(tape);
  c.saveTape(dir.file("march.txt"), int(SaveFormat::Text));
  c.saveTape(dir.file("march.csv"), int(SaveFormat::Csv));
  // The subfolder must exist before WriteTapeCsv writes into it; its path is what the CSV export
  // dialog is later expected to start in.
  std::filesystem::create_directory(dir / "other");
  c.WriteTapeCsv(dir.file("other/april.csv"));
  // Only the effect of pdfExported on the remembered names and captions is checked here; no PDF
  // bytes are read.
  c.pdfExported(dir.file("may.pdf"));
  EXPECT_EQ(c.tapeFileName(), tape);
  EXPECT_EQ(c.tapeCaption(), "month.tape - Numarill");
  // The export dialogs propose the tape's stem with their own extension: month.tape gives
  // month.pdf and month.csv, not may.pdf or april.csv.
  EXPECT_EQ(c.fileDialogStart(TapeDialog::ExportPdf).fileName, "month.pdf");
  EXPECT_EQ(c.fileDialogStart(TapeDialog::ExportCsv).fileName, "month.csv");
  EXPECT_EQ(c.fileDialogStart(TapeDialog::ExportCsv).folder, dir.file("other"))
      << "the CSV dialog remembers its folder";
  // The save dialog still proposes what it saved last.
  EXPECT_EQ(c.fileDialogStart(TapeDialog::Save).fileName, "march.csv");
  // The filter index is the SaveFormat value as an int, which is the same cast saveTape received.
  EXPECT_EQ(c.fileDialogStart(TapeDialog::Save).filterIndex, int(SaveFormat::Csv));
  // A CSV saved through saveTape and one written by WriteTapeCsv hold the same bytes for the same
  // tape.
  EXPECT_EQ(readText(dir.file("march.csv")), readText(dir.file("other/april.csv")));
}

// Steps run in order on one controller, so each step's expected captions depend on every step
// before it. A leading "*" marks unsaved changes. While a change is in progress the window caption
// adds a prompt, and the tape caption never shows it.
TEST_F(TapeTools, TitlesNameTheTapeAndItsUnsavedChanges) {
  const std::string file = dir.file("month.tape");
  struct Step {
    const char* name;
    std::function<void()> run;
    const char* window;
    const char* tape;
  };
  // Trace: the first "saved" step clears the mark, "a key" sets it again, and the last step, a new
  // tape, drops both the mark and the file name.
  const Step steps[] = {
      {"a new tape", [] {}, "Numarill", "Numarill"},
      {"a change of number without a file",
       [this] {
         keys("12+3+");
         select(0);
         c.acTpNumExecute();
       },
       "Numarill - change number, press OK", "Numarill"},
      {"accepted", [this] { c.acEqualExecute(); }, "Numarill", "Numarill"},
      {"saved", [this, &file] { c.WriteTapeFile(file); }, "month.tape - Numarill",
       "month.tape - Numarill"},
      {"a key", [this] { keys("4"); }, "*month.tape - Numarill", "*month.tape - Numarill"},
      {"saved again", [this, &file] { c.WriteTapeFile(file); }, "month.tape - Numarill",
       "month.tape - Numarill"},
      {"a note",
       [this] {
         select(0);
         c.setNote("rent");
       },
       "*month.tape - Numarill", "*month.tape - Numarill"},
      {"an operator change",
       [this] {
         select(0);
         c.acTpOpExecute();
       },
       "*month.tape - Numarill - press new operator", "*month.tape - Numarill"},
      {"accepted", [this] { c.acBpChgExecute(CalcEvent::Subtract); }, "*month.tape - Numarill",
       "*month.tape - Numarill"},
      {"opened", [this, &file] { c.LoadTape(file); }, "month.tape - Numarill",
       "month.tape - Numarill"},
      {"a new tape forgets the name", [this] { c.acFilNewExecute(); }, "Numarill", "Numarill"},
  };
  // SCOPED_TRACE names the step in any failure, since the loop runs all eleven steps through the
  // same EXPECT lines.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run();
    EXPECT_EQ(c.windowCaption(), step.window);
    EXPECT_EQ(c.tapeCaption(), step.tape);
    // The view's caption is compared only while a change is in progress, when the window caption
    // carries a prompt that the view must show.
    if (c.isEditing()) {
      EXPECT_EQ(view.caption, step.window) << "the view hears of a change";
    }
  }
}

TEST_F(TapeTools, FindMakesTheLineFoundTheHighlightedOne) {
  regional([](RegionalSettings&) {});
  // With Fixed2 the lines are shown as 1,250.00, which the first row searches for as displayed
  // text.
  c.acFixFloatExecute(DisplayMode::Fixed2);
  keys("1250+30+1250+");
  select(1);
  c.setNote("Coffee");
  struct Row {
    const char* text;
    FindDirection direction;
    std::optional<FoundLine> found;
    int highlighted;
  };
  const Row rows[] = {
      {"1,250.00", FindDirection::Next, FoundLine{2, false}, 2},
      {"1250", FindDirection::Next, FoundLine{0, true}, 0},
      {"1250", FindDirection::Previous, FoundLine{2, true}, 2},
      {"coffee", FindDirection::Next, FoundLine{1, true}, 1},
      {"tea", FindDirection::Next, std::nullopt, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(c.findLine(row.text, row.direction), row.found);
    EXPECT_EQ(c.highlightedLine(), row.highlighted);
  }
  EXPECT_EQ(c.matchingLines("1250"), (std::vector<int>{0, 2}));
  // While a change is in progress the list takes no selection.
  select(0);
  c.acTpNumExecute();
  ASSERT_TRUE(c.isEditing());
  EXPECT_EQ(c.findLine("30", FindDirection::Next), std::nullopt);
}

TEST_F(TapeTools, ClearAllCancelsAChangeThroughUndosPath) {
  struct Row {
    const char* name;
    std::function<void()> begin;
  };
  const Row rows[] = {
      {"change number",
       [this] {
         c.acTpNumExecute();
         keys("9");
       }},
      {"change operator", [this] { c.acTpOpExecute(); }},
      {"double-click on the number",
       [this] { EXPECT_TRUE(c.tapeLineDoubleClicked(1, TapeLinePart::Number)); }},
      {"double-click on the operator",
       [this] { EXPECT_TRUE(c.tapeLineDoubleClicked(1, TapeLinePart::Operator)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new tape for each row keeps one row's change from carrying into the next.
    c.acFilNewExecute();
    keys("12+3+4=");
    select(1);
    // Both snapshots are taken after select(1) and before the change starts, so they are the state
    // the cancel must restore.
    const std::vector<std::string> before = tape();
    const std::vector<TCalcEvent> log = c.EventLog();
    row.begin();
    ASSERT_TRUE(c.isEditing());
    EXPECT_TRUE(c.isActionEnabled(ActionId::acSamCA));
    EXPECT_TRUE(c.runKeyAction(ActionId::acSamCA));
    EXPECT_FALSE(c.isEditing());
    EXPECT_EQ(tape(), before);
    EXPECT_EQ(c.EventLog(), log);
    // The cancelled change leaves no undo entry behind.
    EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo)) << "nothing to undo";
    EXPECT_EQ(view.caption, "Numarill");
    expectLogReproducesTape();
  }
  // A double-click where no change can start highlights the line alone.
  EXPECT_FALSE(c.tapeLineDoubleClicked(3, TapeLinePart::Number));
  EXPECT_EQ(c.highlightedLine(), 3);
  EXPECT_FALSE(c.isEditing());
}

// Only the format of the sum follows the display mode: Fixed2 shows 30.50 and Float shows 30.5.
// The average of 10 and 20.5 is 15.25 in both modes.
TEST_F(TapeTools, SumOfTheSelectionInTheDisplayFormat) {
  c.acFixFloatExecute(DisplayMode::Fixed2);
  keys("10+20.5+");
  // With no lines selected the text is empty rather than a zero sum.
  EXPECT_EQ(c.selectionSumText(), "");
  c.setSelection({0, 1});
  EXPECT_EQ(c.selectionSumText(), "2 lines: sum 30.50, average 15.25");
  c.acFixFloatExecute(DisplayMode::Float);
  EXPECT_EQ(c.selectionSumText(), "2 lines: sum 30.5, average 15.25");
}

}  // namespace

namespace {

// Each row fills a new list, so rows do not affect each other. Trace of the last row: adding 1 to
// 10 keeps the eight newest names, 10 down to 3, and drops 1 and 2.
TEST(RecentTapes, NewestFirstOnceEachAtMostEight) {
  struct Row {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> files;
  };
  const Row rows[] = {
      {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
      {"again comes to the top", {"a", "b", "a"}, {"a", "b"}},
      {"no empty name", {"a", ""}, {"a"}},
      {"the last eight",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"10", "9", "8", "7", "6", "5", "4", "3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecentTapes recent;
    // An empty name is not added, and a repeated name moves to the front instead of appearing
    // twice.
    for (const std::string& file : row.added) recent.add(file);
    EXPECT_EQ(recent.files(), row.files);
  }
}

// Writing the list and reading it back gives the same names in the same order.
TEST(RecentTapes, KeptInTheSettingsFile) {
  TempFolder dir;
  IniFile ini(dir.file("numarill.INI"));
  RecentTapes recent;
  for (const char* file : {"/t/a.tape", "/t/b.tape", "/t/c.tape"}) recent.add(file);
  recent.write(ini);
  EXPECT_EQ(RecentTapes::read(ini).files(), recent.files());
  // The newest name, c, is stored first under the key File1 in the "Recent Tapes" section.
  EXPECT_EQ(ini.readString("Recent Tapes", "File1", ""), "/t/c.tape");
  // A missing file is taken off; the shorter list leaves nothing behind.
  EXPECT_TRUE(recent.remove("/t/c.tape"));
  EXPECT_FALSE(recent.remove("/t/c.tape"));
  recent.write(ini);
  EXPECT_EQ(RecentTapes::read(ini).files(), (std::vector<std::string>{"/t/b.tape", "/t/a.tape"}));
  EXPECT_EQ(recentTapeMissingMessage("/t/c.tape"),
            "The tape file \"/t/c.tape\" is no longer there; it is taken off the list of recent "
            "tapes");
  recent.clear();
  recent.write(ini);
  // After clear and write, read returns an empty list, so no name from an earlier write survives.
  EXPECT_TRUE(RecentTapes::read(ini).files().empty());
}

}  // namespace
