// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "guifixture.h"
#include "ui/tapewindow/tapemodel.h"

// The window's wiring of Note, Delete line and Insert line: each command by its
// action and its shortcut, the note dialog, and what the tape window shows of a
// note. What the commands do is the controller's and tested there.
class TapeLinesTest : public ProgramTest {
  Q_OBJECT

  const TapeList& tape() { return f->controller().tape(); }
  QStringList lines() {
    QStringList out;
    for (const std::string& line : f->controller().TapeText())
      out.append(QString::fromStdString(line));
    return out;
  }
  // 1 +, 2 +, 3 +, 4 =, 10 T, with line `highlighted` clicked.
  void typeLines(int highlighted) {
    for (ActionId id : {ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02, ActionId::acBpAdd,
                        ActionId::acDig03, ActionId::acBpAdd, ActionId::acDig04, ActionId::acEqual})
      f->main().runAction(id);
    const QPoint center =
        f->tape().list()->visualRect(f->tape().model()->index(highlighted)).center();
    QTest::mouseClick(f->tape().list()->viewport(), Qt::LeftButton, {}, center);
    QCOMPARE(tape().current(), highlighted);
  }
  void trigger(ActionId id) {
    QAction* act = f->action(id);
    // The action's object name goes into the failure message, so a disabled action fails the test
    // instead of its trigger silently doing nothing.
    QVERIFY2(act->isEnabled(), act->objectName().toLatin1());
    act->trigger();
  }

 private slots:
  void noteOpensTheDialogAndShowsTheNote() {
    typeLines(1);
    QCOMPARE(f->action(ActionId::acTpNote)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    f->dialogs.answerNote(QStringLiteral("invoice 4711"));
    trigger(ActionId::acTpNote);
    QCOMPARE(f->dialogs.noteDialogs, QStringList{QString()});
    QCOMPARE(tape().note(1), std::string("invoice 4711"));
    const QModelIndex row = f->tape().model()->index(1);
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), QStringLiteral("invoice 4711"));
    // The accessible text appends the note after a tab, following the number and the operator.
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("2\t+\tinvoice 4711"));

    // The dialog opens on the note; a bad note is refused with its reason.
    f->dialogs.answerNote(QStringLiteral("a\tb"));
    // The second opening starts on the stored note. A note with a tab gets exactly one message,
    // and the old note stays.
    trigger(ActionId::acTpNote);
    QCOMPARE(f->dialogs.noteDialogs.last(), QStringLiteral("invoice 4711"));
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].text,
             QStringLiteral("A note cannot hold tabs, line breaks or other control characters."));
    QCOMPARE(tape().note(1), std::string("invoice 4711"));
    // Cancelling the dialog leaves the note as it was.
    f->dialogs.cancelNote();
    trigger(ActionId::acTpNote);
    QCOMPARE(tape().note(1), std::string("invoice 4711"));

    // A widened window paints the note after the operator; at the default
    // width the row has no room for it.
    auto* button = f->tape().toolBar()->findChild<QToolButton*>(QStringLiteral("tbNote"));
    // The note button is found in the toolbar by its object name `tbNote`.
    QVERIFY(button);
    f->tape().resize(480, f->tape().height());
    // Processing events lets the resize lay out and repaint the list before the viewport is
    // grabbed.
    QApplication::processEvents();
    const QImage wide = f->tape().list()->viewport()->grab().toImage();
    const QRect rect = f->tape().list()->visualRect(row);
    // The right half of the row is scanned, leaving out its last 8 columns. Each pixel is compared
    // with the background sampled at (width - 2, top), and any pixel that differs counts as ink.
    bool inked = false;
    for (int x = rect.width() / 2; x < rect.width() - 8 && !inked; ++x)
      for (int y = rect.top(); y < rect.bottom() && !inked; ++y)
        inked = wide.pixelColor(x, y) != wide.pixelColor(rect.width() - 2, rect.top());
    QVERIFY2(inked, "the note is painted in the right half of a wide row");
  }

  void deleteLineTakesTheLineOut() {
    typeLines(1);
    QCOMPARE(f->action(ActionId::acTpDelLine)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Del")));
    trigger(ActionId::acTpDelLine);
    QCOMPARE(lines(), (QStringList{QStringLiteral("1\t+"), QStringLiteral("3\t+"),
                                   QStringLiteral("4\t="), QStringLiteral("8\tT")}));
    QCOMPARE(f->main().display()->text(), QStringLiteral("8"));
    QCOMPARE(f->tape().model()->rowCount(), 4);
    trigger(ActionId::acTpUndo);
    QCOMPARE(lines().size(), 5);
  }

  // While the insertion waits, the title prompts, the display is reset to 0, and both the list and
  // Equal are disabled. Only a number followed by an operator completes the insertion.
  void insertLineWaitsForANumberAndAnOperator() {
    typeLines(1);
    QCOMPARE(f->action(ActionId::acTpInsLine)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Ins")));
    trigger(ActionId::acTpInsLine);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("Numarill - insert a number and an operator"));
    QCOMPARE(f->main().display()->text(), QStringLiteral("0"));
    QVERIFY(!f->tape().list()->isEnabled());
    QVERIFY(!f->action(ActionId::acEqual)->isEnabled());
    QTest::keyClick(f->main().centralWidget(), Qt::Key_7);
    QTest::keyClick(f->main().centralWidget(), Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("Numarill"));
    QVERIFY(f->tape().list()->isEnabled());
    // The new "7 +" lands at index 1, before the line that was current, so the total is 1 + 7 + 2
    // + 3 + 4 = 17.
    QCOMPARE(lines(), (QStringList{QStringLiteral("1\t+"), QStringLiteral("7\t+"),
                                   QStringLiteral("2\t+"), QStringLiteral("3\t+"),
                                   QStringLiteral("4\t="), QStringLiteral("17\tT")}));

    // Esc cancels an insertion and leaves the tape as it was.
    trigger(ActionId::acTpInsLine);
    // A digit typed before Esc is discarded too, so the tape keeps its six lines.
    QTest::keyClick(f->main().centralWidget(), Qt::Key_5);
    QTest::keyClick(f->main().centralWidget(), Qt::Key_Escape);
    QCOMPARE(f->main().windowTitle(), QStringLiteral("Numarill"));
    QCOMPARE(lines().size(), 6);
    QVERIFY(!f->action(ActionId::acTpUndo)->isEnabled());
  }
};

// `QTEST_MAIN` provides `main`. The moc include is needed because the `Q_OBJECT` class is declared
// in this .cpp file.
QTEST_MAIN(TapeLinesTest)
#include "tapelines_test.moc"
