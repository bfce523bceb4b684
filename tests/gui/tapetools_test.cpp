// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include "guifixture.h"
#include "tape/taperowlayout.h"
#include "ui/tapewindow/tapemodel.h"

// The window side of working on a long tape: the find bar, the selection's sum
// in the status line, the titles, the CSV export and the recent tapes. The
// rules are the core's (tests/tape/tapetools_test.cpp, tests/app/tapetools_test.cpp);
// these show that the windows are wired to them.
class TapeToolsTest : public ProgramTest {
  Q_OBJECT

  // Four lines: 1 +, 2 +, 3 +, 4 =, and the total.
  void typeLines() {
    // This gives five rows, indices 0 to 4, with the total "10 T" last. No row is clicked.
    for (ActionId id : {ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02, ActionId::acBpAdd,
                        ActionId::acDig03, ActionId::acBpAdd, ActionId::acDig04, ActionId::acEqual})
      f->main().runAction(id);
  }
  // Computes a point inside the number or operator column of a row. It passes the row width and
  // the list font's widths of "sqrtW" and "0" to `tapeRowLayout`. The x is the middle of the
  // number column, or 3 pixels inside the operator column's left edge; the y is the row's vertical
  // centre.
  QPoint linePoint(int row, TapeLinePart part) {
    TapeListView* list = f->tape().list();
    const QRect rect = list->visualRect(f->tape().model()->index(row));
    const QFontMetrics metrics = list->fontMetrics();
    const TapeRowLayout columns =
        tapeRowLayout(rect.width(), metrics.horizontalAdvance(QStringLiteral("sqrtW")),
                      metrics.horizontalAdvance(QLatin1Char('0')), false);
    return {rect.left() +
                (part == TapeLinePart::Number ? columns.numberWidth / 2 : columns.operatorLeft + 3),
            rect.center().y()};
  }
  // The row's top in viewport coordinates, used to check that an edit leaves the row where it was
  // on screen.
  int lineTop(int row) { return f->tape().list()->visualRect(f->tape().model()->index(row)).top(); }
  void trigger(ActionId id) {
    QVERIFY(f->action(id)->isEnabled());
    f->action(id)->trigger();
  }

 private slots:
  // Find bar. The event log's size is taken first, so the test can prove that keys typed into the
  // field never reach the calculator.
  void theFindBarFindsAndKeepsItsKeys() {
    typeLines();
    trigger(ActionId::acEdFind);
    QLineEdit* field = f->tape().findField();
    QVERIFY(f->tape().findBar()->isVisible());
    QTRY_VERIFY(field->hasFocus());
    const std::size_t events = f->controller().EventLog().size();
    QTest::keyClicks(field, QStringLiteral("3"));
    QCOMPARE(f->controller().EventLog().size(), events);  // never typed into the calculator
    // "3" occurs only in row 2 ("3 +"). A second Return finds no later match, wraps back to row 2
    // and reports the wrap in the status line.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f->controller().tape().current(), 2);
    QCOMPARE(f->tape().list()->currentIndex().row(), 2);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f->controller().tape().current(), 2);
    QCOMPARE(f->tape().statusLine()->text(), QStringLiteral("Wrapped to the top"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("t"));
    // Shift+Return searches backwards. Lower-case "t" finds the "T" of the total in row 4, so
    // matching ignores case.
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(f->controller().tape().current(), 4);
    // The field now holds "tea", which matches no line.
    QTest::keyClicks(field, QStringLiteral("ea"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f->tape().statusLine()->text(), QStringLiteral("Not found"));
    // Esc hides the bar and gives focus back to the list, still without any calculator event.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!f->tape().findBar()->isVisible());
    QTRY_VERIFY(f->tape().list()->hasFocus());
    QCOMPARE(f->controller().EventLog().size(), events);
  }

  // The status line stays hidden until there is a selection. Rows 0 and 1 hold 1 and 2, so the sum
  // is 3 and the average 1.5. The accessible name carries the same text.
  void theStatusLineSumsTheSelection() {
    typeLines();
    QVERIFY(!f->tape().statusLine()->isVisible());
    f->tape().list()->selectionModel()->select(
        QItemSelection(f->tape().model()->index(0), f->tape().model()->index(1)),
        QItemSelectionModel::ClearAndSelect);
    const QString sum = QStringLiteral("2 lines: sum 3, average 1.5");
    QCOMPARE(f->tape().statusLine()->text(), sum);
    QCOMPARE(f->tape().statusLine()->accessibleName(), sum);
    QVERIFY(f->tape().statusLine()->isVisible());
  }

  // After the save, both windows are titled with the file name. A digit typed afterwards adds the
  // "*" mark, and a CSV export writes its file without clearing that mark.
  void titlesNameTheTapeAndExportsKeepIt() {
    typeLines();
    QCOMPARE(f->main().windowTitle(), QStringLiteral("Numarill"));
    f->tape().resize(400, f->tape().height());
    f->dialogs.answerFile(f->filePath(QStringLiteral("month.tape")), 1);
    trigger(ActionId::acFilSave);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("month.tape - Numarill"));
    QCOMPARE(f->tape().windowTitle(), QStringLiteral("month.tape - Numarill"));
    f->main().runAction(ActionId::acDig05);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("*month.tape - Numarill"));
    f->dialogs.answerFile(f->filePath(QStringLiteral("march.csv")), 1);
    trigger(ActionId::acFilExportCsv);
    QCOMPARE(f->dialogs.fileDialogs.last().title, QStringLiteral("Export as CSV"));
    QVERIFY(QFile::exists(f->filePath(QStringLiteral("march.csv"))));
    QCOMPARE(f->main().windowTitle(), QStringLiteral("*month.tape - Numarill"));
    // A narrow tape window elides its title.
    f->tape().resize(f->tape().minimumWidth(), f->tape().height());
    // A new tape is saved under a long name while the tape window is at its minimum width. Its
    // title then contains U+2026, the ellipsis.
    f->controller().acFilNewExecute();
    f->dialogs.answerFile(
        f->filePath(QStringLiteral("a-very-long-name-for-a-month-of-receipts.tape")), 1);
    typeLines();
    trigger(ActionId::acFilSave);
    QVERIFY(f->tape().windowTitle().contains(QChar(0x2026)));
  }

  // Emitting `aboutToShow` by hand makes the menu rebuild its entries. The first entry carries the
  // "&1" mnemonic, and the ini stores the full path under File1.
  void recentTapesOpenAndForgetMissingOnes() {
    typeLines();
    const QString file = f->filePath(QStringLiteral("month.tape"));
    f->dialogs.answerFile(file, 1);
    trigger(ActionId::acFilSave);
    QMenu* recent = f->main().recentMenu();
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("&1 month.tape"));
    QVERIFY(f->readIni().contains("File1=" + file.toUtf8()));
    trigger(ActionId::acFilNew);
    // Reopening from the menu loads all five lines.
    recent->actions().first()->trigger();
    QCOMPARE(f->controller().tape().count(), 5);
    QVERIFY(QFile::remove(file));
    trigger(ActionId::acFilNew);
    emit recent->aboutToShow();
    // Once the file is deleted, its entry is marked "(missing)". Choosing it shows one message and
    // drops the entry from both the menu and the ini.
    QVERIFY(recent->actions().first()->text().endsWith(QStringLiteral("(missing)")));
    recent->actions().first()->trigger();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY(f->dialogs.messages.first().text.contains(QStringLiteral("no longer there")));
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("(none)"));
    QVERIFY(!f->readIni().contains("File1=" + file.toUtf8()));
  }

  // Double-clicking the number part of row 1 starts a number change, and the operator part starts
  // an operator change. Esc then ends the edit with the tape, Undo and title all untouched.
  void aDoubleClickStartsAChangeAndEscCancelsIt() {
    typeLines();
    const std::vector<std::string> before = f->controller().TapeText();
    QWidget* viewport = f->tape().list()->viewport();
    for (const TapeLinePart part : {TapeLinePart::Number, TapeLinePart::Operator}) {
      QTest::mouseDClick(viewport, Qt::LeftButton, {}, linePoint(1, part));
      QCOMPARE(f->controller().ChangeNumberMode(), part == TapeLinePart::Number);
      QCOMPARE(f->controller().ChangeOperatorMode(), part == TapeLinePart::Operator);
      QCOMPARE(f->controller().EditLine(), 1);
      QTest::keyClick(&f->main(), Qt::Key_Escape);
      QVERIFY(!f->controller().isEditing());
      QCOMPARE(f->controller().TapeText(), before);
      QVERIFY(!f->action(ActionId::acTpUndo)->isEnabled());  // nothing to undo
      QCOMPARE(f->main().windowTitle(), QStringLiteral("Numarill"));
    }
    // The total's number cannot change: a double-click only highlights it.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, linePoint(4, TapeLinePart::Number));
    QVERIFY(!f->controller().isEditing());
    QCOMPARE(f->controller().tape().current(), 4);
  }

  void theNoteButtonShowsAtTheDefaultWidth() {
    QToolBar* bar = f->tape().toolBar();
    QWidget* note = bar->widgetForAction(f->action(ActionId::acTpNote));
    QVERIFY(note);
    // `QTRY_VERIFY` waits for the toolbar's layout to settle before the button's visibility and
    // geometry are checked.
    QTRY_VERIFY(note->isVisible());
    QVERIFY(bar->rect().contains(note->geometry()));
  }

  void theCorrectedLineStaysInItsPlace() {
    // Builds 150 lines, digits 1 to 9 cycling, each followed by Add. Because the controller is fed
    // directly, the action states are refreshed by hand afterwards.
    for (int i = 0; i < 150; ++i) {
      f->controller().pressKey(1 + i % 9);
      f->controller().pressKey(CalcEvent::Add);
    }
    f->main().updateActionStates();
    QTRY_COMPARE(f->tape().model()->rowCount(), 150);
    // Each edit pairs a name, used in failure messages, with the steps that perform it on the
    // current line.
    struct Edit {
      const char* name;
      std::function<void()> run;
    };
    const Edit edits[] = {
        {"change number",
         [this] {
           trigger(ActionId::acTpNum);
           f->main().runAction(ActionId::acDig07);
           f->main().runAction(ActionId::acEqual);
         }},
        {"change operator",
         [this] {
           trigger(ActionId::acTpOp);
           f->main().runAction(ActionId::acBpSub);
         }},
        {"undo", [this] { trigger(ActionId::acTpUndo); }},
        {"delete line", [this] { trigger(ActionId::acTpDelLine); }},
        {"insert line",
         [this] {
           trigger(ActionId::acTpInsLine);
           f->main().runAction(ActionId::acDig05);
           f->main().runAction(ActionId::acBpAdd);
         }},
        {"note",
         [this] {
           f->dialogs.answerNote(QStringLiteral("checked"));
           trigger(ActionId::acTpNote);
         }},
    };
    // Before each edit, row 60 is selected, the action states are refreshed and the row is
    // centred. A top above 0 shows the row is on screen but not at the very top. After the edit,
    // row 60 must still be current and must settle back at the same pixel row.
    for (const Edit& edit : edits) {
      const int row = 60;
      f->controller().selectLines(row, row);
      f->main().updateActionStates();
      f->tape().list()->scrollTo(f->tape().model()->index(row),
                                 QAbstractItemView::PositionAtCenter);
      const int top = lineTop(row);
      QVERIFY2(top > 0, edit.name);
      edit.run();
      QCOMPARE(f->controller().tape().current(), row);
      QTRY_COMPARE(lineTop(row), top);
    }
  }
};

QTEST_MAIN(TapeToolsTest)
#include "tapetools_test.moc"
