// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

#include "guifixture.h"
#include "ui/desktop/systemclipboard.h"

// The main window: its keys and names, the actions and their states in each
// mode, the display's flash, the hints, the clipboard, the event dump and the
// file dialogs.
class MainWindowTest : public ProgramTest {
  Q_OBJECT

  void type(std::initializer_list<ActionId> keys) {
    // Each key must be enabled before it is triggered, so a key the window refuses fails here with
    // its object name instead of showing up later as a wrong display or tape.
    for (ActionId id : keys) {
      QAction* act = f->action(id);
      QVERIFY2(act->isEnabled(), act->objectName().toLatin1());
      act->trigger();
    }
  }
  QString display() { return f->main().display()->text(); }
  // The display's text colour marks the mode: the tests below expect green normally, cyan while a
  // number changes, magenta while an operator changes, and red for a refusal or an error.
  QColor displayColor() { return f->main().display()->palette().color(QPalette::WindowText); }
  QString statusText() {
    // The status bar's main field is found by its object name, sbMainField.
    return f->main().findChild<QLabel*>(QStringLiteral("sbMainField"))->text();
  }
  void typeTwoPlusThree() {
    // Enters 2 + 3 =, which leaves 5 on the display and the tape lines that the later save checks
    // expect as "2 +", "3 =" and "5 T".
    type({ActionId::acDig02, ActionId::acBpAdd, ActionId::acDig03, ActionId::acEqual});
  }
  void highlight(int line) {
    // Selects the single tape line through the controller, then has the window refresh its
    // actions, so the checks that follow see the states for the new selection.
    f->controller().selectLines(line, line);
    f->main().updateActionStates();
  }

  // Empties the system clipboard in the fixture's prepare step, so Paste starts disabled (as
  // pasteFollowsTheClipboard needs) and no data from an earlier test is pasted.
  void prepare(ProgramFixture&) override { QGuiApplication::clipboard()->clear(); }

 private slots:
  void keysAreLaidOutAndNamed() {
    // Fixed pixel geometry: btnEqual sits in its own panel pnlEqual, so its rectangle is relative
    // to that panel and not to the central widget.
    QCOMPARE(f->main().centralWidget()->size(), QSize(326, 292));
    QCOMPARE(f->button("btnDig07")->geometry(), QRect(6, 26, 37, 29));
    QCOMPARE(f->button("btnEqual")->geometry(), QRect(6, 8, 37, 47));
    QCOMPARE(f->button("btnEqual")->parentWidget()->objectName(), QStringLiteral("pnlEqual"));
    // Key object names paired with the accessible names they must carry; the digit and memory keys
    // expect an empty name.
    const std::pair<const char*, QString> named[] = {
        {"btnBpAdd", QStringLiteral("Add")},
        {"btnBpSub", QStringLiteral("Subtract")},
        {"btnBpMul", QStringLiteral("Multiply")},
        {"btnBpDiv", QStringLiteral("Divide")},
        {"btnBpPow", QStringLiteral("Power")},
        {"btnEqual", QStringLiteral("Equals")},
        {"btnUpRev", QStringLiteral("Plus/minus")},
        {"btnUpSqt", QStringLiteral("Square root")},
        {"btnUpInv", QStringLiteral("Reciprocal")},
        {"btnUpPer", QStringLiteral("Percent")},
        {"btnClrBk", QStringLiteral("Backspace")},
        {"btnClrE", QStringLiteral("Clear entry")},
        {"btnClrA", QStringLiteral("Clear all")},
        {"btnConv", QStringLiteral("Convert")},
        {"btnDigPt", QStringLiteral("Decimal point")},
        {"btnDigE", QStringLiteral("Exponent")},
        {"btnDig07", QString()},
        {"btnMC", QString()},
    };
    // Every listed key must exist, have its accessible name and take no keyboard focus.
    for (const auto& [name, accessible] : named) {
      QPushButton* button = f->button(name);
      QVERIFY2(button, name);
      QCOMPARE(button->accessibleName(), accessible);
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    // The square root and backspace keys show the symbols √ and ← rather than words.
    QCOMPARE(f->button("btnUpSqt")->text(), QStringLiteral("\u221A"));
    QCOMPARE(f->button("btnClrBk")->text(), QStringLiteral("\u2190"));
    // The display and the memory indicator are described through their accessible description,
    // while their accessible names stay empty.
    QCOMPARE(f->main().display()->accessibleName(), QString());
    QCOMPARE(f->main().display()->accessibleDescription(), QStringLiteral("Display"));
    auto* memory = f->main().findChild<QLabel*>(QStringLiteral("stMem"));
    QCOMPARE(memory->accessibleDescription(), QStringLiteral("Memory"));
  }

  void everyActionComesFromTheTable() {
    // Each QAction must mirror its entry in actions(): object name, status tip, data holding the
    // event code, and one shortcut per non-empty shortcut slot, so 0, 1 or 2.
    for (const ActionInfo& info : actions()) {
      QAction* act = f->action(info.id);
      QCOMPARE(act->objectName(), QString::fromUtf8(info.name.data(), qsizetype(info.name.size())));
      // Convert takes its status tip from the controller's convertHint rather than from the
      // table's long hint.
      QCOMPARE(act->statusTip(),
               info.id == ActionId::acConvert
                   ? QString::fromStdString(f->controller().convertHint())
                   : QString::fromUtf8(info.longHint.data(), qsizetype(info.longHint.size())));
      QCOMPARE(act->data().toInt(), info.eventCode);
      QCOMPARE(act->shortcuts().size(),
               qsizetype(!info.shortcuts[0].empty()) + qsizetype(!info.shortcuts[1].empty()));
    }
    // Spot checks: both V and Shift+V reach the visibility action, and rollback sits on
    // Ctrl+Shift+Up.
    QCOMPARE(f->action(ActionId::acVuVisible)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("V")),
                                  QKeySequence(QStringLiteral("Shift+V"))}));
    QCOMPARE(f->action(ActionId::acTpRollback)->shortcut(),
             QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Up));
  }

  void statesInTheNormalMode() {
    QVERIFY(!f->action(ActionId::acFilSave)->isEnabled());
    QVERIFY(!f->action(ActionId::acTpNum)->isEnabled());
    QVERIFY(f->action(ActionId::acVuFloat)->isChecked());
    typeTwoPlusThree();
    QVERIFY(f->action(ActionId::acFilSave)->isEnabled());
    highlight(0);
    QVERIFY(f->action(ActionId::acTpNum)->isEnabled());
    QVERIFY(f->action(ActionId::acTpOp)->isEnabled());
    type({ActionId::acVu2Dec});
    QVERIFY(f->action(ActionId::acVu2Dec)->isChecked());
    QVERIFY(!f->action(ActionId::acVuFloat)->isChecked());
    QCOMPARE(display(), QStringLiteral("5.00"));
  }

  void statesWhileANumberChanges() {
    typeTwoPlusThree();
    highlight(0);
    type({ActionId::acTpNum});
    for (ActionId id : {ActionId::acDig05, ActionId::acEqual, ActionId::acXBkSp, ActionId::acSamCE})
      QVERIFY2(f->action(id)->isEnabled(), actionInfo(id).name.data());
    for (ActionId id : {ActionId::acBpAdd, ActionId::acUpSqt, ActionId::acFilNew,
                        ActionId::acEdPaste, ActionId::acEdCopy, ActionId::acTpUndo})
      QVERIFY2(!f->action(id)->isEnabled(), actionInfo(id).name.data());
    QVERIFY(!f->button("btnBpAdd")->isEnabled());
    QVERIFY(!f->tape().list()->isEnabled());
    QCOMPARE(f->button("btnEqual")->text(), QStringLiteral("OK"));
    QCOMPARE(displayColor(), QColor(0, 255, 255));
  }

  void statesWhileAnOperatorChanges() {
    typeTwoPlusThree();
    highlight(0);
    // During an operator change the digits are off as actions and as keys, operators stay on, and
    // Open is off. Picking Multiply ends the change, so digits and the tape list come back.
    type({ActionId::acTpOp});
    QVERIFY(!f->action(ActionId::acDig05)->isEnabled());
    QVERIFY(!f->button("btnDig05")->isEnabled());
    QVERIFY(f->action(ActionId::acBpMul)->isEnabled());
    QVERIFY(!f->action(ActionId::acFilOpen)->isEnabled());
    QCOMPARE(displayColor(), QColor(255, 0, 255));
    type({ActionId::acBpMul});
    QVERIFY(f->action(ActionId::acDig05)->isEnabled());
    QVERIFY(f->tape().list()->isEnabled());
  }

  void aRefusedKeyFlashesRedFor100Ms() {
    // E on a display of 0 is refused: the event log stays the same and the display turns red.
    // QTRY_COMPARE polls for up to its default five seconds, so this checks that green returns,
    // not the exact 100 ms.
    const auto logged = f->controller().EventLog();
    f->button("btnDigE")->click();  // no exponent for 0
    QCOMPARE(f->controller().EventLog(), logged);
    QCOMPARE(displayColor(), QColor(255, 0, 0));
    QTRY_COMPARE(displayColor(), QColor(0, 255, 0));
  }

  void aSecondRefusalDoesNotLengthenTheFlash() {
    // btnTimer times the flash. After it has run a few milliseconds (under 95 left), a second
    // refusal must not restart it: a restart to 100 would make the remaining time larger than
    // left.
    auto* timer = f->main().findChild<QTimer*>(QStringLiteral("btnTimer"));
    f->button("btnDigE")->click();
    QVERIFY(timer->isActive());
    QTRY_VERIFY(timer->remainingTime() < 95);
    const int left = timer->remainingTime();
    f->button("btnDigE")->click();
    QVERIFY(timer->remainingTime() <= left);
    QTRY_COMPARE(displayColor(), QColor(0, 255, 0));
  }

  void theErrorStateStaysRed() {
    // 1 / 0 = puts the calculator into csError. Unlike the refusal flash, the red does not time
    // out back to green.
    type({ActionId::acDig01, ActionId::acBpDiv, ActionId::acDig00, ActionId::acEqual});
    QCOMPARE(f->controller().CalcState().State, csError);
    QCOMPARE(displayColor(), QColor(255, 0, 0));
  }

  // The status bar shows the memory indicator's long hint while the pointer is
  // on it, as the controller gives it.
  void theMemoryHintStandsForMemory() {
    auto* memory = f->main().findChild<QLabel*>(QStringLiteral("stMem"));
    // Sending a QStatusTipEvent with the indicator's current status tip stands in for the pointer
    // entering it. The lambda reads statusTip() on each call, so the second call sees the text
    // after the store.
    const auto pointAtMemory = [&] {
      QStatusTipEvent tip(memory->statusTip());
      QApplication::sendEvent(&f->main(), &tip);
    };
    pointAtMemory();
    QCOMPARE(statusText(), QStringLiteral("Memory empty"));
    QVERIFY(!memory->isEnabled());
    // With two decimals set, 12.5 is stored by MS, so the tooltip and the hint show the memory in
    // that format as 12.50, and the indicator becomes enabled.
    type({ActionId::acVu2Dec, ActionId::acDig01, ActionId::acDig02, ActionId::acXDPnt,
          ActionId::acDig05, ActionId::acSamMS});
    QVERIFY(memory->isEnabled());
    QCOMPARE(memory->toolTip(), QStringLiteral("Memory = 12.50"));
    pointAtMemory();
    QCOMPARE(statusText(), QStringLiteral("Memory = 12.50"));
    // Any other status tip replaces the memory text in the status bar.
    QStatusTipEvent other(QStringLiteral("Add"));
    QApplication::sendEvent(&f->main(), &other);
    QCOMPARE(statusText(), QStringLiteral("Add"));
  }

  void thePendingOperatorsKeyIsMarkedActive() {
    // The pending operator's key gets " - active" added to its status tip. Only one key has it at
    // a time: after 5 ×, Add loses the mark and Multiply gains it, and clear all removes it.
    type({ActionId::acDig02, ActionId::acBpAdd});
    QCOMPARE(f->button("btnBpAdd")->statusTip(), QStringLiteral("Add - active"));
    type({ActionId::acDig05, ActionId::acBpMul});
    QCOMPARE(f->button("btnBpAdd")->statusTip(), QStringLiteral("Add"));
    QCOMPARE(f->button("btnBpMul")->statusTip(), QStringLiteral("Multiply - active"));
    type({ActionId::acSamCA});
    QCOMPARE(f->button("btnBpMul")->statusTip(), QStringLiteral("Multiply"));
  }

  void aDisabledKeysHintReachesTheStatusBar() {
    typeTwoPlusThree();
    highlight(0);
    type({ActionId::acTpOp});
    // A disabled key still shows its hint. mouseMove takes panel coordinates, which is why the
    // key's geometry (relative to its parent) gives the target point.
    QPushButton* five = f->button("btnDig05");
    QVERIFY(!five->isEnabled());
    QWidget* panel = five->parentWidget();
    QTest::mouseMove(panel, five->geometry().center());
    QTRY_COMPARE(statusText(), QStringLiteral("5"));
    // Point (2, 2) of the panel lies off every key.
    QTest::mouseMove(panel, QPoint(2, 2));
    // Off the keys the status bar tells what ends the change.
    QTRY_COMPARE(statusText(), QStringLiteral("Press new operator"));
  }

  // A greyed-out menu item tells what it does as a greyed-out key does, and
  // still runs nothing.
  void aDisabledMenuItemsHintReachesTheStatusBar() {
    // Opens the Edit menu by making its menu action active in the menu bar, then waits until the
    // popup is visible.
    auto* edit = f->main().menuBar()->findChild<QMenu*>(QStringLiteral("mnuEdit"));
    QVERIFY(edit);
    f->main().menuBar()->setActiveAction(edit->menuAction());
    QTRY_VERIFY(edit->isVisible());
    QAction* copy = f->action(ActionId::acEdCopy);
    QVERIFY(!copy->isEnabled());  // nothing is selected
    QSignalSpy triggered(copy, &QAction::triggered);
    // Hovering the disabled Copy item shows its long hint, and clicking it emits no triggered
    // signal.
    QTest::mouseMove(edit, edit->actionGeometry(copy).center());
    QTRY_COMPARE(statusText(), QStringLiteral("Copy tape selection to clipboard"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(copy).center());
    QCOMPARE(triggered.count(), 0);
    // Closes the popup opened above.
    edit->close();
  }

  void copyPutsTextAndBlockOnTheClipboard() {
    // After 12 + 3 = and popClearSel, Copy puts two forms on the clipboard: tab-separated text,
    // one tape line per row ending in \n, and the program's private MIME block.
    type({ActionId::acDig01, ActionId::acDig02, ActionId::acBpAdd, ActionId::acDig03,
          ActionId::acEqual, ActionId::popClearSel, ActionId::acEdCopy});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("12\t+\n3\t=\n15\tT\n"));
    QCOMPARE(data->data(SystemClipboard::privateMimeType()),
             QByteArray("\x01\x02\x0D\x03\x28\xFF"));
  }

  void pastePrefersTheBlock() {
    // setMimeData hands the QMimeData to the clipboard, which owns it from then on. When both
    // forms are present, Paste uses the block: the display shows 15 and the tape has 3 lines,
    // while the text 99 is ignored.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("99"));
    data->setData(SystemClipboard::privateMimeType(), QByteArray("\x01\x02\x0D\x03\x28\xFF"));
    QGuiApplication::clipboard()->setMimeData(data);
    type({ActionId::acEdPaste});
    QCOMPARE(display(), QStringLiteral("15"));
    QCOMPARE(f->controller().tape().count(), 3);
  }

  void pasteTakesTheTextAlone() {
    // Text with \r\n line ends is pasted under the options AfterLine and Add.
    f->controller().setPasteOptions({PasteAddWhere::AfterLine, PasteAddWhat::Add});
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n3\r\n"));
    type({ActionId::acEdPaste});
    QCOMPARE(display(), QStringLiteral("3"));
    QCOMPARE(f->controller().tape().count(), 2);
  }

  // Ctrl+V of a column with no additions asks first, through the dialog
  // layer; each answer.
  void pasteOfAColumnAsksFirst_data() {
    // answer is the index of the button the dialog stub returns: 0 Add them, 1 one number, 2
    // Cancel, in the order the buttons list shows.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lines");
    QTest::newRow("add them") << 0 << QStringLiteral("99.99") << 2;
    // As one number, the lines are joined and only the first decimal point is kept: 1250.00,
    // 380.50 and 99.99 give 1250.00 + 38050 + 9999, which is 1250.00380509999.
    QTest::newRow("paste as one number") << 1 << QStringLiteral("1250.00380509999") << 0;
    QTest::newRow("cancel") << 2 << QStringLiteral("0") << 0;
  }
  void pasteOfAColumnAsksFirst() {
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    QGuiApplication::clipboard()->setText(QStringLiteral("1250.00\n380.50\n99.99\n"));
    // The clipboard change may reach the window later, so Paste must be seen enabled before Ctrl+V
    // is pressed.
    QTRY_VERIFY(f->action(ActionId::acEdPaste)->isEnabled());
    // The answer is queued before the key is pressed, because the question is asked while Ctrl+V
    // is being handled.
    f->dialogs.answerQuestion(answer);
    QTest::keyClick(&f->main(), Qt::Key_V, Qt::ControlModifier);
    // Exactly one question is asked. Its button labels use & to mark access keys.
    QCOMPARE(f->dialogs.questions.size(), 1);
    QCOMPARE(f->dialogs.questions[0].text,
             QStringLiteral("The clipboard holds 3 numbers. Add them up (+ after each line), "
                            "paste them as one number, or cancel?"));
    QCOMPARE(f->dialogs.questions[0].buttons,
             QStringList({QStringLiteral("&Add them"), QStringLiteral("Paste as &one number"),
                          QStringLiteral("Cancel")}));
    QCOMPARE(display(), shown);
    QCOMPARE(f->controller().tape().count(), lines);
  }

  void pasteTakesTheBlockAlone() {
    auto* data = new QMimeData;
    // The private block alone is enough to enable Paste, and here it pastes 42.
    data->setData(SystemClipboard::privateMimeType(), QByteArray("\x07\x0B\x06\x28\xFF"));
    QGuiApplication::clipboard()->setMimeData(data);
    QVERIFY(f->action(ActionId::acEdPaste)->isEnabled());
    type({ActionId::acEdPaste});
    QCOMPARE(display(), QStringLiteral("42"));
  }

  void pasteFollowsTheClipboard() {
    // Paste follows the clipboard's contents, on when text appears and off when it is cleared.
    // QTRY waits for the change notice.
    QVERIFY(!f->action(ActionId::acEdPaste)->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QTRY_VERIFY(f->action(ActionId::acEdPaste)->isEnabled());
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!f->action(ActionId::acEdPaste)->isEnabled());
  }

  void copyResultTakesTheDisplay() {
    // Copy result puts the display's text, 42, on the clipboard as plain text.
    type({ActionId::acDig04, ActionId::acDig02, ActionId::acEdResult});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
  }

  void aDoubleClickBetweenThePanelsShowsTheEventDump() {
    type({ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02});
    // Between the memory panel and the digits panel.
    QTest::mouseDClick(f->main().centralWidget(), Qt::LeftButton, {}, QPoint(62, 150));
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].kind, MessageKind::Plain);
    QCOMPARE(f->dialogs.messages[0].text, QString::fromStdString(f->controller().eventDump()));
    QVERIFY(f->dialogs.messages[0].text.startsWith(QStringLiteral("#00 01")));
    // A double-click on a panel is not the window's surface.
    QTest::mouseDClick(f->button("btnDig05")->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(f->dialogs.messages.size(), 1);
  }

  void theOpenDialogHasItsTitleAndFilter() {
    // cancelFile makes the stub return no file. The recorded request still shows the title, the
    // single tape filter and the fixture's folder as the start.
    f->dialogs.cancelFile();
    type({ActionId::acFilOpen});
    QCOMPARE(f->dialogs.fileDialogs.size(), 1);
    QCOMPARE(f->dialogs.fileDialogs[0].title, QStringLiteral("Open saved tape"));
    QCOMPARE(f->dialogs.fileDialogs[0].filters,
             QStringList{QStringLiteral("Numarill tape file (*.tape)")});
    QCOMPARE(f->dialogs.fileDialogs[0].folder, f->folder());
  }

  void theSelectedFilterDecidesTheFormat() {
    typeTwoPlusThree();
    // Filter indexes here count from 1. Index 1 picks the tape filter, so the typed name sum.txt
    // is saved as sum.tape in tape format and no sum.txt is written.
    f->dialogs.answerFile(f->filePath(QStringLiteral("sum.txt")), 1);
    type({ActionId::acFilSave});
    QCOMPARE(f->dialogs.fileDialogs[0].title, QStringLiteral("Save tape"));
    QCOMPARE(
        f->dialogs.fileDialogs[0].filters,
        (QStringList{QStringLiteral("Numarill tape file (*.tape)"),
                     QStringLiteral("Text file (*.txt)"), QStringLiteral("CSV file (*.csv)")}));
    QFile tapeFile(f->filePath(QStringLiteral("sum.tape")));
    QVERIFY(tapeFile.open(QIODevice::ReadOnly));
    QCOMPARE(tapeFile.readAll(), QByteArray("tape\x2A\x02\x0D\x03\x28"));
    QVERIFY(!QFile::exists(f->filePath(QStringLiteral("sum.txt"))));

    // Index 2 picks the text filter, so sum.tape is written as sum.txt with \r\n line ends. The
    // second dialog opens on sum.tape, the previous save's name.
    f->dialogs.answerFile(f->filePath(QStringLiteral("sum.tape")), 2);
    type({ActionId::acFilSave});
    QCOMPARE(f->dialogs.fileDialogs[1].fileName, QStringLiteral("sum.tape"));
    QFile textFile(f->filePath(QStringLiteral("sum.txt")));
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    QCOMPARE(textFile.readAll(), QByteArray("2\t+\r\n3\t=\r\n5\tT\r\n"));
  }

  void aBadTapeFileIsReportedWithAFullStop() {
    // A file whose header fails the check gives one Error message, whose text ends with a full
    // stop.
    QFile bad(f->filePath(QStringLiteral("bad.tape")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("tapX\x2A");
    bad.close();
    f->dialogs.answerFile(bad.fileName());
    type({ActionId::acFilOpen});
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].kind, MessageKind::Error);
    QCOMPARE(f->dialogs.messages[0].text, QStringLiteral("Not a valid Numarill tape file."));
  }

  // The main window offers no maximize, and a maximize asked for all the same
  // (a window manager's or a compositor's) is undone.
  void aMaximizeIsUndone() {
    // The window has no maximize button hint. A maximize set on it is reverted and the old size
    // returns; QTRY waits for the events that carry this out.
    QVERIFY(!(f->main().windowFlags() & Qt::WindowMaximizeButtonHint));
    const QSize size = f->main().size();
    f->main().setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(f->main().windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(f->main().size(), size);
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
