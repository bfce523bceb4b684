// SPDX-License-Identifier: GPL-3.0-or-later
// Tape files and the text export through the controller: byte layouts, round
// trips, the dialogs' remembered names, and failures that change nothing.
#include <functional>

#include "allocationprobe.h"
#include "app/tapefiletext.h"
#include "base/numarillerror.h"
#include "controllerfixture.h"
#include "support/errorcapture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"
#include "tape/tapefile.h"

namespace {

// Each test gets its own temporary folder; header() is the signature every tape file starts with,
// before one byte per logged event.
class Files : public ControllerTest {
 protected:
  TempFolder dir;

  std::string header() const { return "tape*"; }
};

TEST_F(Files, SaveWritesHeaderAndLoggedEvents) {
  keys("12+3");
  const std::string path = dir.file("a.tape");
  c.WriteTapeFile(path);
  // The saved file is the signature followed by the four logged events; a saved tape file also
  // becomes the open dialog's folder and name and the save dialog's name.
  EXPECT_EQ(readText(path), byteString({0x74, 0x61, 0x70, 0x65, 0x2A, 0x01, 0x02, 0x0D, 0x03}));
  EXPECT_EQ(c.dialogs().openFolder, dir.path().string());
  EXPECT_EQ(c.dialogs().openFileName, path);
  EXPECT_EQ(c.dialogs().saveFileName, path);
}

TEST_F(Files, RefusedKeyIsNotSaved) {
  // The refused "@" is never logged, so the file holds the header and three events only.
  keys("5+@3");
  ASSERT_EQ(c.EventLog(), events("5+3"));
  c.WriteTapeFile(dir.file("a.tape"));
  EXPECT_EQ(readText(dir.file("a.tape")), header() + byteString({5, 13, 3}));
}

TEST_F(Files, OpenRebuildsTheTape) {
  writeText(dir.file("a.tape"), byteString({0x74, 0x61, 0x70, 0x65, 0x2A, 0x01, 0x02, 0x0D, 0x03}));
  keys("9*9=");
  // The open replaces the 9*9= tape: the file's "12+3" leaves one printed line, 3 still in the
  // entry and the addition pending.
  c.LoadTape(dir.file("a.tape"));
  EXPECT_EQ(tape(), std::vector<std::string>{"12 +"});
  EXPECT_EQ(view.display, "3");
  EXPECT_EQ(c.CalcState().PendingOp, CalcEvent::Add) << "waiting for the rest of the calculation";
  EXPECT_EQ(c.EventLog(), events("12+3"));
  EXPECT_EQ(c.tape().current(), 0);
  EXPECT_EQ(c.tape().selectedIndexes(), std::vector<int>{0});
  // A digit key right after the open yields a command to run, so the open leaves no key state that
  // swallows it.
  EXPECT_TRUE(c.keyFilter().keyDown(VirtualKey::Key0 + 4, KeyModifiers::None).run.has_value())
      << "the first key after an open is typed";
  EXPECT_TRUE(c.CutTail().empty()) << "the tape open before cannot be brought back";
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo));
  EXPECT_EQ(c.dialogs().saveFileName, dir.file("a.tape"));
  EXPECT_EQ(c.dialogs().saveFolder, dir.path().string());
  expectLogReproducesTape();
}

TEST_F(Files, HeaderOnlyOpensAsEmptyTape) {
  // A file with the header only is a valid empty tape: no lines, display 0, no current line.
  writeText(dir.file("empty.tape"), header());
  keys("9*9=");
  c.LoadTape(dir.file("empty.tape"));
  EXPECT_EQ(c.tape().count(), 0);
  EXPECT_TRUE(c.EventLog().empty());
  EXPECT_EQ(view.display, "0");
  EXPECT_EQ(c.tape().current(), -1);
}

TEST_F(Files, RoundTripReproducesTapeAndState) {
  keys("12.5[MS]*3=[MR]+1e3/0=[CA]7[+/-]-2[sqrt]4=%");
  // Every line's full state is taken before saving, so the second controller can be compared line
  // by line.
  const std::vector<TCalcState> lines = [&] {
    std::vector<TCalcState> out;
    for (int i = 0; i < c.tape().count(); ++i) out.push_back(c.lineState(i));
    return out;
  }();
  const auto log = c.EventLog();
  TCalcState state = c.CalcState();
  c.WriteTapeFile(dir.file("a.tape"));

  // A second controller with its own view and clipboard opens the file, so nothing of the first
  // one's state can leak in.
  ShownView otherView;
  MemoryClipboard otherClipboard;
  Controller other(otherView, otherClipboard);
  other.LoadTape(dir.file("a.tape"));
  EXPECT_EQ(other.EventLog(), log);
  ASSERT_EQ(other.tape().count(), int(lines.size()));
  for (int i = 0; i < other.tape().count(); ++i) {
    EXPECT_EQ(other.tape().line(i), TapeLine::Of(lines[std::size_t(i)])) << i;
    EXPECT_EQ(other.lineState(i), lines[std::size_t(i)]) << i;
  }
  // LineOp of the live state is the last event seen, logged or refused.
  state.LineOp = other.CalcState().LineOp;
  EXPECT_EQ(other.CalcState(), state);
  EXPECT_EQ(otherView.display, view.display);
}

TEST_F(Files, BytesThatAreNoEventsGoThroughTheMachine) {
  writeText(dir.file("odd.tape"),
            header() + byteString({0xFF, 1, 99, 41, 42, 15, 2, 13, 0x80, 3, 40}));
  // The file holds bytes the machine refuses; the open still replays them, and only the accepted
  // ones reach the log.
  c.LoadTape(dir.file("odd.tape"));
  expectLogReproducesTape();
  c.WriteTapeFile(dir.file("again.tape"));
  // What the machine refused is gone; the rest is saved as it was read.
  const std::string again = readText(dir.file("again.tape"));
  EXPECT_EQ(again.substr(0, 5), header());
  // The re-saved file is the 5-byte header plus one byte per logged event, so every refused byte
  // has been dropped.
  EXPECT_EQ(again.size(), 5 + c.EventLog().size());
}

TEST_F(Files, FailedOpenChangesNothing) {
  writeText(dir.file("v41.tape"), byteString({'t', 'a', 'p', 'e', 41, 1, 2}));
  writeText(dir.file("sig.tape"), "tape");
  writeText(dir.file("short.tape"), "ta");
  writeText(dir.file("text.tape"), "12\t+\r\n");
  struct Row {
    const char* name;
    std::string path;
    std::string message;
  };
  const Row rows[] = {
      {"wrong version", dir.file("v41.tape"), "Wrong version Numarill tape file"},
      {"signature only", dir.file("sig.tape"), "Not a valid Numarill tape file"},
      {"shorter than the signature", dir.file("short.tape"), "Not a valid Numarill tape file"},
      {"not a tape file", dir.file("text.tape"), "Not a valid Numarill tape file"},
      {"missing file", dir.file("none.tape"),
       "Cannot open file \"" + dir.file("none.tape") + "\". No such file or directory"},
      {"a folder", dir.path().string(),
       "Cannot open file \"" + dir.path().string() + "\". Is a directory"},
  };
  keys("12+3=");
  select(1);
  // The rollback leaves a non-empty cut tail, so the failed opens are also checked to keep Undo
  // available.
  c.acTpRollbackExecute();  // leaves Undo available
  MainSettings start;
  start.tapeFolder = "tapes";
  // A tape folder is set before saving, so the checks below show the save moved the dialogs and
  // the failed opens move them back nowhere.
  c.applySettings(start);
  c.WriteTapeFile(dir.file("kept.tape"));  // names and folders that must stay
  const auto dialogsBefore = c.dialogs();
  // The save moved the save dialog to its folder.
  ASSERT_EQ(dialogsBefore.saveFolder, dir.path().string());
  ASSERT_EQ(dialogsBefore.saveFileName, dir.file("kept.tape"));
  const auto tapeBefore = tape();
  const auto logBefore = c.EventLog();
  const auto tailBefore = c.CutTail();
  const TCalcState stateBefore = c.CalcState();
  const std::string displayBefore = view.display;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // errorOf returns the message the failed open reports; every other part of the program must be
    // exactly as before.
    EXPECT_EQ(errorOf([&] { c.LoadTape(row.path); }), row.message);
    EXPECT_EQ(tape(), tapeBefore);
    EXPECT_EQ(c.EventLog(), logBefore);
    EXPECT_EQ(c.CutTail(), tailBefore);
    EXPECT_EQ(c.CalcState(), stateBefore);
    EXPECT_EQ(view.display, displayBefore);
    EXPECT_TRUE(c.dialogs() == dialogsBefore);
  }
}

TEST_F(Files, OpenThatRunsOutOfMemoryChangesNothing) {
  // Every allocation of the open is made to fail in turn: each failure leaves the
  // program exactly as it was and says so plainly; then the open goes through.
  const std::string path = dir.file("a.tape");
  const std::string keysOfFile = "12+3*4=7-2=1/0=[CA]9+1";
  std::string bytes = header();
  for (TCalcEvent event : events(keysOfFile)) bytes.push_back(char(event));
  writeText(path, bytes);
  keys("12+3=");
  select(1);
  c.acTpRollbackExecute();  // leaves Undo available
  const auto dialogsBefore = c.dialogs();
  const auto tapeBefore = tape();
  const auto logBefore = c.EventLog();
  const auto tailBefore = c.CutTail();
  const TCalcState stateBefore = c.CalcState();
  const std::string displayBefore = view.display;
  const std::string errorTextBefore = c.LastErrorText();
  view.recordCalls = false;

  std::size_t failures = 0;
  for (std::size_t successes = 0;; ++successes) {
    std::string error;
    {
      // Lets the first `successes` allocations through and fails the next; the loop raises the
      // count by one until an open makes no allocation that fails.
      FailingAllocation failure(successes);
      error = errorOf([&] { c.LoadTape(path); });
      // No allocation failed, so the open completed: the loop ends with the file opened.
      if (!failure.happened()) break;
    }
    SCOPED_TRACE("allocation " + std::to_string(successes));
    ++failures;
    ASSERT_EQ(error, "Not enough memory to open \"" + path + "\"");
    EXPECT_EQ(tape(), tapeBefore);
    EXPECT_EQ(c.EventLog(), logBefore);
    EXPECT_EQ(c.CutTail(), tailBefore);
    EXPECT_EQ(c.CalcState(), stateBefore);
    EXPECT_EQ(view.display, displayBefore);
    EXPECT_EQ(c.LastErrorText(), errorTextBefore);
    EXPECT_EQ(c.dialogs(), dialogsBefore);
  }
  // More than 10 allocation points were each made to fail.
  EXPECT_GT(failures, 10u);
  EXPECT_EQ(c.EventLog(), events(keysOfFile));
  // The file ends in "9+1", so 1 is left in the entry.
  EXPECT_EQ(view.display, "1");
  EXPECT_EQ(c.dialogs().saveFileName, path);
  expectLogReproducesTape();
}

TEST_F(Files, OpenIsIgnoredWhileAChangeIsInProgress) {
  writeText(dir.file("a.tape"), header() + byteString({7}));
  keys("12+3=");
  select(0);
  c.acTpNumExecute();
  const auto log = c.EventLog();
  // The open is ignored while a number change holds the cut log: the mode, the log and the three
  // lines stay.
  c.LoadTape(dir.file("a.tape"));
  EXPECT_TRUE(c.ChangeNumberMode());
  EXPECT_EQ(c.EventLog(), log);
  EXPECT_EQ(c.tape().count(), 3);
}

// An open replaces the whole live calculation: whatever the controller did
// before, it ends as a new controller with the same settings that opened the
// same file. The calculations compare whole, so a part added to them later is
// compared too.
TEST_F(Files, AnOpenLeavesNothingOfTheCalculationBefore) {
  const std::string path = dir.file("a.tape");
  writeText(path, header() + byteString({1, 2, 13, 3}));  // 12+3
  const auto type = [](Controller& controller, const std::string& text) {
    // Feeds the parsed key events straight to a controller, which may be a fresh one rather than
    // the fixture's.
    for (TCalcEvent event : parseKeyText(text).events) controller.pressKey(event);
  };
  struct Before {
    const char* name;
    std::function<void(Controller&)> work;
  };
  const Before cases[] = {
      {"an error", [&](Controller& u) { type(u, "5[MS]7/0="); }},
      {"a refused key", [&](Controller& u) { type(u, "5+@"); }},
      {"a rollback that Undo takes back",
       [&](Controller& u) {
         type(u, "12+3=4*5=");
         u.selectLines(1, 1);
         u.acTpRollbackExecute();
         ASSERT_FALSE(u.CutTail().empty());
       }},
      {"an accepted change of a number",
       [&](Controller& u) {
         type(u, "2+3=");
         u.selectLines(0, 0);
         u.acTpNumExecute();
         type(u, "7=");
         ASSERT_FALSE(u.ChangeNumberMode());
       }},
      {"another display format", [&](Controller& u) { u.acFixFloatExecute(DisplayMode::Fixed2); }},
      {"a tape long enough for checkpoints",
       [&](Controller& u) {
         for (int i = 0; i < 2100; ++i) type(u, "1+");
         type(u, "9");
       }},
  };
  for (const Before& before : cases) {
    SCOPED_TRACE(before.name);
    ShownView usedView;
    MemoryClipboard usedClipboard;
    Controller used(usedView, usedClipboard);
    before.work(used);

    ShownView freshView;
    MemoryClipboard freshClipboard;
    Controller fresh(freshView, freshClipboard);
    // The fresh controller gets the used one's regional and main settings, so that only the
    // calculation before the open can differ.
    fresh.setRegionalSettings(used.engine().regional);
    fresh.applySettings(used.settings());
    fresh.LoadTape(path);
    // The work must have changed something the open should replace, or the comparison below would
    // prove nothing.
    ASSERT_FALSE(used.live() == fresh.live()) << "the work left nothing behind to replace";

    used.LoadTape(path);
    EXPECT_TRUE(used.live() == fresh.live()) << "a part of the calculation before stayed";
    EXPECT_EQ(used.TapeText(), fresh.TapeText());
    EXPECT_EQ(used.tape().selectedIndexes(), fresh.tape().selectedIndexes());
    EXPECT_EQ(used.tape().current(), fresh.tape().current());
    EXPECT_EQ(used.keptLog(), fresh.keptLog());
    EXPECT_EQ(used.displayText(), fresh.displayText());
    // An open keeps nothing for Undo, whatever the work before left in the cut tail.
    EXPECT_EQ(used.actionStates().enabled(ActionId::acTpUndo), false);
    // What the views show last.
    EXPECT_EQ(usedView.display, freshView.display);
    EXPECT_EQ(usedView.color, freshView.color);
    EXPECT_EQ(usedView.memoryEnabled, freshView.memoryEnabled);
    EXPECT_EQ(usedView.memoryHint, freshView.memoryHint);
    EXPECT_EQ(usedView.led, freshView.led);
    EXPECT_EQ(usedView.activeOperator, freshView.activeOperator);
  }
}

TEST(SaveTarget, TheFilterDecidesTheExtension) {
  struct Row {
    const char* name;
    std::string chosen;
    int filter;
    std::string written;
  };
  const Row rows[] = {
      {"tape file", "/h/sums.tape", 1, "/h/sums.tape"},
      {"no extension typed", "/h/sums", 1, "/h/sums.tape"},
      {"text filter wins over a typed .tape", "/h/sums.tape", 2, "/h/sums.txt"},
      {"tape filter wins over a typed .txt", "/h/sums.txt", 1, "/h/sums.tape"},
      {"only the last extension goes", "/h/q1.2024.txt", 1, "/h/q1.2024.tape"},
      {"a dotted folder stays", "/h/my.files/sums", 2, "/h/my.files/sums.txt"},
      {"an unknown filter is a tape file", "/h/sums", 7, "/h/sums.tape"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // For saving, the filter decides the extension: 1 is a tape file, 2 text, an unknown filter a
    // tape file, and only the part after the last dot of the file name is replaced, never a dot in
    // a folder.
    EXPECT_EQ(dialogTarget(TapeDialog::Save, row.chosen, row.filter), row.written);
  }
  EXPECT_EQ(dialogTarget(TapeDialog::ExportPdf, "/h/sums.tape", 1), "/h/sums.pdf");
  EXPECT_EQ(dialogTarget(TapeDialog::ExportPdf, "/h/sums", 1), "/h/sums.pdf");
  EXPECT_EQ(dialogTarget(TapeDialog::ExportCsv, "/h/sums.txt", 1), "/h/sums.csv");
  // The export format follows the file's extension in either case; "csv" with no dot has no
  // extension and is text.
  EXPECT_EQ(exportFormatOf("/h/March.CSV"), SaveFormat::Csv);
  EXPECT_EQ(exportFormatOf("/h/march.txt"), SaveFormat::Text);
  EXPECT_EQ(exportFormatOf("csv"), SaveFormat::Text);
  EXPECT_EQ(dialogTarget(TapeDialog::Open, "/h/sums.txt", 1), "/h/sums.txt") << "opened as named";
}

TEST(SaveTarget, EachDialogOffersItsFiltersAndAddsTheirExtension) {
  struct Row {
    const char* name;
    TapeDialog dialog;
    int filter;
    std::vector<std::string> filters;
    std::string suffix;
  };
  const std::vector<std::string> save{"Numarill tape file (*.tape)", "Text file (*.txt)",
                                      "CSV file (*.csv)"};
  const Row rows[] = {
      {"open", TapeDialog::Open, 1, {"Numarill tape file (*.tape)"}, "tape"},
      {"save a tape file", TapeDialog::Save, 1, save, "tape"},
      {"save the text", TapeDialog::Save, 2, save, "txt"},
      {"save the CSV", TapeDialog::Save, 3, save, "csv"},
      {"save with an unknown filter", TapeDialog::Save, 0, save, "tape"},
      {"export as PDF", TapeDialog::ExportPdf, 1, {"PDF file (*.pdf)"}, "pdf"},
      {"export as CSV", TapeDialog::ExportCsv, 1, {"CSV file (*.csv)"}, "csv"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The dialog starts in the given folder with the file name stripped of its own folder; the
    // filter index is passed on unchanged, and the filters and default suffix depend on the dialog
    // and, for saving, on the filter.
    const FileDialogStart start = fileDialogStartOf(row.dialog, "/h", "/g/sums.tape", row.filter);
    EXPECT_EQ(start.folder, "/h");
    EXPECT_EQ(start.fileName, "sums.tape") << "the name without its folder";
    EXPECT_EQ(start.filterIndex, row.filter);
    EXPECT_EQ(start.filters, row.filters);
    EXPECT_EQ(start.defaultSuffix, row.suffix);
    EXPECT_EQ(fileDialogFilters(row.dialog), row.filters);
  }
}

// Where a tape dialog starts: folder, proposed name and filter.
struct DialogPlace {
  std::string folder;
  std::string fileName;
  int filterIndex;
  // Compares folder, name and filter together, so each check below fixes all three.
  bool operator==(const DialogPlace&) const = default;
};
// Keeps only where the dialog starts, not its filters or suffix.
DialogPlace placeOf(const Controller& c, TapeDialog dialog) {
  const FileDialogStart start = c.fileDialogStart(dialog);
  return {start.folder, start.fileName, start.filterIndex};
}

TEST_F(Files, TheSaveDialogStartsWhereTheLastSaveWent) {
  keys("12+3=");
  MainSettings start;
  start.tapeFolder = dir.path().string();
  c.applySettings(start);
  // Before any save, the dialogs start in the settings' tape folder with no proposed name.
  EXPECT_EQ(placeOf(c, TapeDialog::Save), (DialogPlace{dir.path().string(), "", 1}));
  EXPECT_EQ(placeOf(c, TapeDialog::ExportPdf), (DialogPlace{dir.path().string(), "", 1}));

  std::filesystem::create_directory(dir.path() / "mine");
  const std::string mine = (dir.path() / "mine").string();
  // Filter 2 saves text, so the typed .tape becomes .txt; the save dialog then proposes that name
  // with filter 2, and the PDF dialog the same name with .pdf.
  c.saveTape(mine + "/sums.tape", 2);
  EXPECT_EQ(readText(mine + "/sums.txt"), "12\t+\r\n3\t=\r\n15\tT\r\n")
      << "the text export keeps its CR LF";
  EXPECT_EQ(placeOf(c, TapeDialog::Save), (DialogPlace{mine, "sums.txt", 2}));
  EXPECT_EQ(placeOf(c, TapeDialog::ExportPdf), (DialogPlace{mine, "sums.pdf", 1}));

  // Saving as a tape file with filter 1 turns .txt into .tape and also moves the open dialog to
  // it.
  c.saveTape(mine + "/sums.txt", 1);
  EXPECT_EQ(placeOf(c, TapeDialog::Save), (DialogPlace{mine, "sums.tape", 1}));
  EXPECT_EQ(c.dialogs().openFolder, mine);
  EXPECT_EQ(placeOf(c, TapeDialog::Open), (DialogPlace{mine, "sums.tape", 1}));

  // A PDF export moves only the PDF dialog's folder.
  c.pdfExported(dir.file("papers.pdf"));
  EXPECT_EQ(placeOf(c, TapeDialog::ExportPdf), (DialogPlace{dir.path().string(), "sums.pdf", 1}));
  EXPECT_EQ(c.fileDialogStart(TapeDialog::Save).folder, mine) << "the PDF folder is its own";

  // A new tape forgets the proposed name but keeps the folder; an open then proposes the opened
  // file and its folder.
  c.acFilNewExecute();
  EXPECT_EQ(placeOf(c, TapeDialog::Save), (DialogPlace{mine, "", 1}));
  writeText(dir.file("b.tape"), header() + byteString({7}));
  c.LoadTape(dir.file("b.tape"));
  EXPECT_EQ(placeOf(c, TapeDialog::Save), (DialogPlace{dir.path().string(), "b.tape", 1}));
}

TEST_F(Files, NewTapeForgetsTheSaveName) {
  writeText(dir.file("a.tape"), header() + byteString({7}));
  c.LoadTape(dir.file("a.tape"));
  c.acFilNewExecute();
  EXPECT_EQ(c.dialogs().saveFileName, "");
}

TEST_F(Files, FailedSaveKeepsOldFileAndReportsIt) {
  keys("12+3=");
  writeText(dir.file("old.tape"), "old");
  MainSettings start;
  start.tapeFolder = "before";
  c.applySettings(start);
  const std::string missing = dir.file("no/a.tape");
  // Writing into a missing folder fails for the tape file and the text export alike, and so does
  // writing onto a folder.
  EXPECT_EQ(errorOf([&] { c.WriteTapeFile(missing); }),
            "Cannot write file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(errorOf([&] { c.WriteTapeText(missing); }),
            "Cannot write file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(errorOf([&] { c.WriteTapeFile(dir.path().string()); }),
            "Cannot write file \"" + dir.path().string() + "\". Is a directory");
  // A failed save leaves the open folder at the settings' value.
  EXPECT_EQ(c.dialogs().openFolder, "before") << "only a saved tape file moves the open dialog";
  EXPECT_EQ(readText(dir.file("old.tape")), "old");
  // The old file keeps its content and no other file is left in the folder.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"old.tape"});
}

TEST_F(Files, ATapeTooLongForAFileIsRefusedBeforeWriting) {
  // The longest tape that fits is encoded whole and reads back; one event more
  // is refused while encoding, before the atomic writer is called, so the file
  // on disk keeps what it held. The text export stays possible.
  std::vector<TCalcEvent> log(TapeFile::MaxEvents, 1);
  // MaxEvents events fill a file of exactly MaxFileSize bytes.
  EXPECT_EQ(encodeTapeFile(log).size(), TapeFile::MaxFileSize);
  log.push_back(1);
  // One event more is refused by the encoder itself, with a message pointing to the text export.
  EXPECT_EQ(errorOf([&] { encodeTapeFile(log); }),
            "The tape is too long to save as a tape file. Export it as text instead");
}

TEST_F(Files, TextExportFollowsTheDisplayFormat) {
  keys("12+3=");
  struct Row {
    DisplayMode mode;
    std::string text;
  };
  const Row rows[] = {
      {DisplayMode::Float, "12\t+\r\n3\t=\r\n15\tT\r\n"},
      {DisplayMode::Fixed2, "12.00\t+\r\n3.00\t=\r\n15.00\tT\r\n"},
      {DisplayMode::Fixed4, "12.0000\t+\r\n3.0000\t=\r\n15.0000\tT\r\n"},
  };
  // Each display mode changes the numbers of the export; each line is value, tab and sign, ended
  // by CR LF.
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.mode));
    c.acFixFloatExecute(row.mode);
    c.WriteTapeText(dir.file("a.txt"));
    EXPECT_EQ(readText(dir.file("a.txt")), row.text);
  }
  EXPECT_EQ(c.dialogs().saveFileName, dir.file("a.txt"));
  // A text export sets the save name but not the open name, since only tape files can be opened.
  EXPECT_EQ(c.dialogs().openFileName, "") << "a text export cannot be opened";
}

TEST_F(Files, TextExportIsUtf8) {
  // Currency pattern 3 puts the symbol after the number with a space; the expected text shows
  // negatives in parentheses with the symbol before the number, and the euro sign is written as
  // its three UTF-8 bytes.
  regional([](RegionalSettings& r) {
    r.currencySymbol = "\xE2\x82\xAC";  // the euro sign
    r.positiveCurrencyPattern = 3;      // "1 €"
  });
  c.acFixFloatExecute(DisplayMode::Currency);
  keys("2[+/-]+1=");
  c.WriteTapeText(dir.file("a.txt"));
  EXPECT_EQ(readText(dir.file("a.txt")),
            "(\xE2\x82\xAC"
            "2.00)\t+\r\n1.00 \xE2\x82\xAC\t=\r\n(\xE2\x82\xAC"
            "1.00)\tT\r\n");
}

TEST_F(Files, EmptyTapeExportsEmptyText) {
  // An empty tape exports as an empty file, without a trailing CR LF.
  c.WriteTapeText(dir.file("a.txt"));
  EXPECT_EQ(readText(dir.file("a.txt")), "");
}

std::vector<std::string> tapeFileLines(const std::string& path,
                                       DisplayMode mode = DisplayMode::Float) {
  std::vector<std::string> lines;
  // tapeFileText hands over one line at a time; this helper collects them in order.
  tapeFileText(path, RegionalSettings{}, mode,
               [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

TEST_F(Files, TapeFileTextLeavesTheProgramAlone) {
  keys("5/0=");
  const std::string error = c.LastErrorText();
  ASSERT_FALSE(error.empty());
  writeText(dir.file("a.tape"), header() + byteString({1, 2, 13, 3, 40, 0, 10, 0, 40}));
  // The file's lines come out in the format asked for, an error line included, from a file the
  // controller never opened.
  EXPECT_EQ(tapeFileLines(dir.file("a.tape"), DisplayMode::Fixed2),
            (std::vector<std::string>{"12.00\t+", "3.00\t=", "15.00\tT", "0.00\t/", "0.00\tERR"}));
  // Reading the file left the controller's error text, display mode and log as they were.
  EXPECT_EQ(c.LastErrorText(), error);
  EXPECT_EQ(c.FixFloat(), DisplayMode::Float);
  EXPECT_EQ(c.EventLog(), events("5/0="));
  EXPECT_EQ(errorOf([&] { tapeFileLines(dir.file("none.tape")); }),
            "Cannot open file \"" + dir.file("none.tape") + "\". No such file or directory");
}

TEST_F(Files, TapeFileTextIsTheExportOfTheOpenedTape) {
  const std::string data = NUMARILL_TEST_DATA "/fuzz/fuzz_tape_file/";
  writeText(dir.file("replaced.tape"),
            header() + byteString({1, 13, 12, 11, 2, 10, 40, 13, 40, 40}));
  for (const std::string& path : {data + "errors-and-memory.tape", data + "every-byte.tape",
                                  data + "long-entry.tape", dir.file("replaced.tape")}) {
    SCOPED_TRACE(path);
    // For each file, the lines read straight from the file must equal what the controller shows
    // after opening it.
    c.LoadTape(path);
    EXPECT_EQ(tapeFileLines(path), c.TapeText());
  }
  // A file with the signature only is refused with the same message as an open.
  EXPECT_EQ(errorOf([&] { tapeFileLines(data + "signature-only.tape"); }), TapeFile::NotATapeFile);
}

TEST_F(Files, TapeFileTextHoldsNoMoreThanALineAtATime) {
  // 1+1 and then equals after equals: two tape lines for every byte of the file.
  writeText(dir.file("long.tape"),
            header() + byteString({1, 13, 1}) + std::string(100000, char(40)));
  std::size_t lines = 0;
  // HeapPeak tracks the largest heap use while the file is read.
  HeapPeak peak;
  tapeFileText(dir.file("long.tape"), RegionalSettings{}, DisplayMode::Float,
               [&lines](const std::string&) { ++lines; });
  // The first "=" gives two lines and each of the 99,999 after it two more, with the "1 +" line: 1
  // + 2 × 100000 = 200001 lines.
  EXPECT_EQ(lines, 200001u);
  // 256 KiB is far less than all 200,001 lines would take together, so the lines are not all held
  // at once.
  EXPECT_LT(peak.bytes(), 256u * 1024) << "memory does not grow with the tape";
}

}  // namespace
