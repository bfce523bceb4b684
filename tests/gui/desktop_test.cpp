// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <utility>

#include "guifixture.h"
#include "ui/dialogs/convertdialog.h"
#include "ui/dialogs/modalrunner.h"
#include "ui/tapewindow/tapemodel.h"

// The program among other windows on a desktop: where the keyboard goes after
// a change and between the windows, the keys every desktop program answers,
// the status bar's hints, where the file dialogs start, the opened tape in
// sight and the tape font dialog.
class DesktopTest : public ProgramTest {
  Q_OBJECT

  void run(std::initializer_list<ActionId> ids) {
    // Runs each action through the main window in the order given.
    for (ActionId id : ids) f->main().runAction(id);
  }
  // 12 +, 3 =, 15 T.
  void typeSum() {
    run({ActionId::acDig01, ActionId::acDig02, ActionId::acBpAdd, ActionId::acDig03,
         ActionId::acEqual});
  }
  // The status bar's text is read from its label named sbMainField; findChild returns nullptr if
  // no label has that name.
  QString statusText() {
    return f->main().findChild<QLabel*>(QStringLiteral("sbMainField"))->text();
  }
  // focusWidget gives the tape window's last focused child even while another window is active.
  QWidget* tapeFocus() { return f->tape().focusWidget(); }

 private slots:
  // For a number change and an operator change in turn, the tape list is disabled and loses the
  // keys while the change is open. Ending it with = or with a new operator must give the list both
  // back.
  void theListHasTheKeysAgainWhenAChangeEnds() {
    typeSum();
    ProgramFixture::activate(&f->tape());
    f->tape().list()->setFocus();
    for (ActionId change : {ActionId::acTpNum, ActionId::acTpOp}) {
      f->controller().selectLines(0, 0);
      f->main().runAction(change);
      QVERIFY(!f->tape().list()->isEnabled());
      QVERIFY(tapeFocus() != f->tape().list());
      run({change == ActionId::acTpNum ? ActionId::acEqual : ActionId::acBpMul});
      QVERIFY(f->tape().list()->isEnabled());
      QCOMPARE(tapeFocus(), f->tape().list());
    }
    // A toolbar command gives the list the keys as well.
    f->tape().list()->clearFocus();
    // Emitting the toolbar's actionTriggered signal directly is how a toolbar click is simulated
    // here; the list must take the keys afterwards too.
    f->tape().toolBar()->actionTriggered(f->action(ActionId::acFilNew));
    QCOMPARE(tapeFocus(), f->tape().list());
  }

  // MS stores the sum 15. Ctrl+L pressed in the tape window, whether the list has focus or not,
  // must clear the tape selection and leave the memory at 15.
  void ctrlLInTheTapeWindowClearsTheSelectionWhereverItsFocusIs() {
    typeSum();
    run({ActionId::acSamMS});
    ProgramFixture::activate(&f->tape());
    for (bool listFocused : {true, false}) {
      f->controller().selectLines(1, 1);
      if (listFocused)
        f->tape().list()->setFocus();
      else
        f->tape().list()->clearFocus();
      // The cast gives both branches of the conditional the same type, QWidget*.
      QTest::keyClick(listFocused ? static_cast<QWidget*>(f->tape().list()) : &f->tape(), Qt::Key_L,
                      Qt::ControlModifier);
      QCOMPARE(f->controller().tape().selectedCount(), 0);
      QCOMPARE(f->controller().CalcState().Memory, 15.0L);
    }
    // During a change the selection clear is disabled; the key still does not
    // reach the calculator as memory clear.
    f->controller().selectLines(0, 0);
    run({ActionId::acTpNum});
    QVERIFY(!f->action(ActionId::popClearSel)->isEnabled());
    // A copy of the event log is taken before the key; an equal log afterwards shows that Ctrl+L
    // added no calculator event.
    const std::vector<TCalcEvent> log = f->controller().EventLog();
    QTest::keyClick(&f->tape(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(f->controller().EventLog() == log);
    run({ActionId::acEqual});
  }

  // While a change is open, the window title and the status bar carry the instruction. A key's
  // status tip replaces it only while the tip lasts, and = clears it.
  void theStatusBarSaysWhatEndsAChange() {
    typeSum();
    f->controller().selectLines(0, 0);
    run({ActionId::acTpNum});
    QCOMPARE(f->main().windowTitle(), QStringLiteral("Numarill - change number, press OK"));
    QCOMPARE(statusText(), QStringLiteral("Change number, press OK"));
    // A hint of a key shows while the pointer is over it, the instruction again after.
    QStatusTipEvent hint(QStringLiteral("Digit"));
    QCoreApplication::sendEvent(&f->main(), &hint);
    QCOMPARE(statusText(), QStringLiteral("Digit"));
    // Brace initialisation is needed because the parenthesised form would declare a function
    // rather than an event.
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(&f->main(), &none);
    QCOMPARE(statusText(), QStringLiteral("Change number, press OK"));
    run({ActionId::acEqual});
    QCOMPARE(statusText(), QString());

    f->controller().selectLines(0, 0);
    run({ActionId::acTpOp});
    QCOMPARE(statusText(), QStringLiteral("Press new operator"));
    run({ActionId::acBpSub});
    QCOMPARE(statusText(), QString());
  }

  // Gathers the menu bar's menus, the three popup menus and any other QMenu under the main window.
  // Every enabled command item must have a status tip, and highlighting it must put the tip in the
  // status bar.
  void everyMenuItemShowsItsHintInTheStatusBar() {
    typeSum();  // most commands need a tape
    QList<QMenu*> menus;
    for (QAction* title : f->main().menuBar()->actions())
      if (title->menu()) menus.append(title->menu());
    menus.append(f->tape().popupMenu());
    menus.append(f->main().displayMenu());
    menus.append(f->main().convertMenu());
    // The contains check keeps a menu that was already gathered from being visited twice.
    for (QMenu* menu : f->main().findChildren<QMenu*>())
      if (!menus.contains(menu)) menus.append(menu);
    int items = 0;
    for (QMenu* menu : menus) {
      menu->popup(QPoint(10, 10));
      QTRY_VERIFY(menu->isVisible());
      for (QAction* item : menu->actions()) {
        // (A menu's title as an item of the menu bar's overflow menu is no command.)
        if (item->isSeparator() || !item->isEnabled() || item->menu()) continue;
        const QString name = menu->objectName() + QLatin1Char('/') + item->text();
        QVERIFY2(!item->statusTip().isEmpty(), qPrintable(name));
        // Making an item active highlights it as the pointer would, which sends its status tip to
        // the status bar.
        menu->setActiveAction(item);
        QVERIFY2(statusText() == item->statusTip(),
                 qPrintable(name + QStringLiteral(": ") + statusText()));
        ++items;
      }
      menu->hide();
    }
    // The lower bound guards against a loop that silently skips every item and so passes with
    // nothing checked.
    QVERIFY2(items >= 25, qPrintable(QString::number(items)));
  }

  // Shift+F10 must open the tape's context menu. The tape still having its three lines from
  // typeSum shows the keys did not reach the calculator.
  void shiftF10OpensTheTapeWindowsMenu() {
    typeSum();
    ProgramFixture::activate(&f->tape());
    f->tape().list()->setFocus();
    QTest::keyClick(f->tape().list(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(f->tape().popupMenu()->isVisible());
    f->tape().popupMenu()->hide();
    QCOMPARE(f->controller().tape().count(), 3);  // no key reached the calculator
  }

  // Ctrl+Q must close the program, so the main window hides.
  void ctrlQQuits() {
    QTest::keyClick(&f->main(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!f->main().isVisible());
  }

  // Ctrl+Tab, and Shift+Ctrl+Tab both as X11 and Wayland match it (Tab with
  // Shift) and as a platform may report it (Backtab).
  void ctrlTabMovesTheKeyboardBetweenTheWindows() {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    // Each press must move the active window from the main window to the tape window, with the
    // list focused, and the same press must move it back.
    for (const auto& [key, modifiers] : presses) {
      QTest::keyClick(&f->main(), key, modifiers);
      QTRY_COMPARE(QApplication::activeWindow(), &f->tape());
      QCOMPARE(f->tape().focusWidget(), f->tape().list());
      QTest::keyClick(f->tape().list(), key, modifiers);
      QTRY_COMPARE(QApplication::activeWindow(), &f->main());
    }
  }

  // A dialog opened from the tape window hands the keyboard back to it when it
  // closes, although the window system gives it to the dialog's owner, the
  // main window: Up and Ctrl+L go on working in the tape window.
  void theWindowThatOpenedADialogGetsTheKeyboardBack() {
    // The modal runner activates the dialog's parent window, the main window, and rejects at once.
    // This mimics the window system handing the keyboard to the owner.
    typeSum();
    f->dialogs.ownerTakesKeyboard = true;
    setModalRunner([](QDialog& dialog) {
      ProgramFixture::activate(dialog.parentWidget()->window());
      return int(QDialog::Rejected);
    });
    struct Opening {
      const char* dialog;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    };
    const Opening openings[] = {
        {"note", Qt::Key_N, Qt::ShiftModifier | Qt::ControlModifier},
        {"save", Qt::Key_S, Qt::ControlModifier},
        {"print", Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier},
        {"paste options", Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier},
    };
    // In each round the tape window is activated with the list focused and Up is pressed in the
    // list. A cancel is then queued for the dialog about to open, and its shortcut is pressed. The
    // tape window must end up active with the list focused.
    for (const Opening& opening : openings) {
      ProgramFixture::activate(&f->tape());
      f->tape().list()->setFocus();
      QTest::keyClick(f->tape().list(), Qt::Key_Up);
      // Paste options has no queued answer; it goes through the modal runner alone.
      if (QByteArrayView(opening.dialog) == "note") f->dialogs.cancelNote();
      if (QByteArrayView(opening.dialog) == "save") f->dialogs.cancelFile();
      if (QByteArrayView(opening.dialog) == "print") f->dialogs.cancelPrint();
      QTest::keyClick(f->tape().list(), opening.key, opening.modifiers);
      QTRY_VERIFY2(QApplication::activeWindow() == &f->tape(), opening.dialog);
      QVERIFY2(f->tape().focusWidget() == f->tape().list(), opening.dialog);
    }
    // The default runner is put back. Each of the note, save and print dialogs must have been
    // requested exactly once.
    setModalRunner({});
    QCOMPARE(f->dialogs.noteDialogs.size(), 1);
    QCOMPARE(f->dialogs.fileDialogs.size(), 1);
    QCOMPARE(f->dialogs.printDialogs.size(), 1);
  }

  void theConvertKeysMenuItemShowsItsShortcut() {
    auto* item = f->main().findChild<QAction*>(QStringLiteral("popConvert"));
    QVERIFY(item);
    // The shortcut appears only as text after the tab, and the item has no shortcut of its own.
    // Two actions sharing one key sequence would make the key ambiguous in Qt.
    QVERIFY2(item->text().endsWith(QStringLiteral("\tCtrl+T")), qPrintable(item->text()));
    // The key itself stays with the Convert key's action.
    QVERIFY(item->shortcut().isEmpty());
  }

  // V toggles the tape window from either window. In the convert dialog, V is instead typed into
  // the tree, whose keyboard search moves to an item starting with v, and the tape stays shown.
  void vTypesInADialogAndTogglesTheTapeInTheWindows() {
    QVERIFY(f->tape().isVisible());
    QTest::keyClick(&f->main(), Qt::Key_V);
    QTRY_VERIFY(!f->tape().isVisible());
    QTest::keyClick(&f->main(), Qt::Key_V);
    QTRY_VERIFY(f->tape().isVisible());
    ProgramFixture::activate(&f->tape());
    QTest::keyClick(f->tape().list(), Qt::Key_V);
    QTRY_VERIFY(!f->tape().isVisible());
    ProgramFixture::activate(&f->main());
    QTest::keyClick(&f->main(), Qt::Key_V);
    QTRY_VERIFY(f->tape().isVisible());

    f->main().runAction(ActionId::acConvOpt);
    auto* dialog = f->main().findChild<TConvForm*>();
    QVERIFY(dialog);
    ProgramFixture::activate(dialog);
    auto* tree = dialog->findChild<QTreeWidget*>();
    QVERIFY(tree);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_V);
    QVERIFY(f->tape().isVisible());  // V typed in the dialog
    QVERIFY(tree->currentItem());
    QVERIFY2(tree->currentItem()->text(0).startsWith(QLatin1Char('v'), Qt::CaseInsensitive),
             qPrintable(tree->currentItem()->text(0)));
    // The dialog is closed so that later tests do not find a stray convert dialog under the main
    // window.
    dialog->close();
  }

  // Saving to mine/sums.tape with filter index 2 writes sums.txt. The next save dialog must start
  // in mine with sums.txt and filter 2 preselected.
  void theSaveDialogStartsWhereTheLastSaveWent() {
    typeSum();
    QVERIFY(QDir(f->folder()).mkdir(QStringLiteral("mine")));
    const QString mine = f->filePath(QStringLiteral("mine"));
    f->dialogs.answerFile(mine + QStringLiteral("/sums.tape"), 2);
    run({ActionId::acFilSave});
    QVERIFY(QFile::exists(mine + QStringLiteral("/sums.txt")));
    f->dialogs.cancelFile();
    run({ActionId::acFilSave});
    const FileDialogSetup again = f->dialogs.fileDialogs.last();
    QCOMPARE(again.folder, mine);
    QCOMPARE(again.fileName, QStringLiteral("sums.txt"));
    QCOMPARE(again.filterIndex, 2);

    // Export as PDF: the tape's folder and name first, then its own last folder.
    f->dialogs.cancelFile();
    run({ActionId::acFilExportPdf});
    QCOMPARE(f->dialogs.fileDialogs.last().folder, mine);
    QCOMPARE(f->dialogs.fileDialogs.last().fileName, QStringLiteral("sums.pdf"));
    QVERIFY(QDir(f->folder()).mkdir(QStringLiteral("papers")));
    const QString papers = f->filePath(QStringLiteral("papers"));
    f->dialogs.answerFile(papers + QStringLiteral("/sums.txt"));
    run({ActionId::acFilExportPdf});
    QVERIFY(QFile::exists(papers + QStringLiteral("/sums.pdf")));
    f->dialogs.cancelFile();
    run({ActionId::acFilExportPdf});
    QCOMPARE(f->dialogs.fileDialogs.last().folder, papers);
    f->dialogs.cancelFile();
    run({ActionId::acFilSave});
    QCOMPARE(f->dialogs.fileDialogs.last().folder, mine);  // the tape's folder is its own
  }

  // Two hundred 1 + presses give a long tape. New must scroll back to 0, and reopening must make
  // the last line, row 199, current and visible in the viewport.
  void anOpenedTapeShowsItsCurrentLine() {
    for (int i = 0; i < 200; ++i) run({ActionId::acDig01, ActionId::acBpAdd});
    const QString file = f->filePath(QStringLiteral("long.tape"));
    f->dialogs.answerFile(file);
    run({ActionId::acFilSave});
    run({ActionId::acFilNew});
    QCOMPARE(f->tape().list()->verticalScrollBar()->value(), 0);
    f->dialogs.answerFile(file);
    run({ActionId::acFilOpen});
    const QModelIndex current = f->tape().list()->currentIndex();
    QCOMPARE(current.row(), 199);
    QVERIFY(f->tape().list()->viewport()->rect().contains(
        f->tape().list()->visualRect(current).center()));
  }

  // The program is rebuilt so it reads the written ini. The font dialog must start on MS Sans
  // Serif 10. Answering with false keeps that name and takes only the size 12; answering with true
  // takes both the name and the size.
  void theFontDialogStartsOnTheTapesFontAndKeepsItsName() {
    f->destroy();
    f->writeIni("[Tape Settings]\nFont name=MS Sans Serif\nFont Size=10\n");
    f->create();
    f->dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans"), 12), false);
    run({ActionId::acVuFont});
    QCOMPARE(f->dialogs.fontDialogs.constFirst().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f->dialogs.fontDialogs.constFirst().pointSize(), 10);
    QCOMPARE(f->tape().tapeSettings(), (TapeSettings{"MS Sans Serif", 12}));
    f->dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans"), 12), true);
    run({ActionId::acVuFont});
    QCOMPARE(f->tape().tapeSettings(), (TapeSettings{"DejaVu Sans", 12}));
  }
};

// QTEST_MAIN creates the application object and runs the private slots in order. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
