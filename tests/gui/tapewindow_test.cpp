// SPDX-License-Identifier: GPL-3.0-or-later
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "guifixture.h"
#include "ui/tapewindow/tapemodel.h"

// The tape window: its selection in step with the core's, the mouse rules, the
// toolbar and pop-up menu, closing, its minimum size and names.
class TapeWindowTest : public ProgramTest {
  Q_OBJECT

  const TapeList& tape() { return f->controller().tape(); }
  // Collects the rows the list view itself has selected and sorts them, because selectedIndexes
  // gives no fixed order and the checks compare against ascending lists.
  QList<int> viewSelection() {
    QList<int> rows;
    for (const QModelIndex& index : f->tape().list()->selectionModel()->selectedIndexes())
      rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // Returns the middle of a row's visual rectangle in viewport coordinates, so simulated clicks
  // land inside that row and not on its border.
  QPoint rowCenter(int row) {
    return f->tape().list()->visualRect(f->tape().model()->index(row)).center();
  }
  // Four lines: 1 +, 2 +, 3 +, 4 =, and the total.
  void typeLines() {
    // The actions run through the main window, so the lines reach the tape through the core;
    // afterwards there are five rows, and the core has selected row 4, the total, and made it
    // current.
    for (ActionId id : {ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02, ActionId::acBpAdd,
                        ActionId::acDig03, ActionId::acBpAdd, ActionId::acDig04, ActionId::acEqual})
      f->main().runAction(id);
  }

 private slots:
  // Selection and current line set only in the controller must show up in the list view with no
  // input on the view itself; the selection {0, 2, 3} is not contiguous, so the view cannot be
  // copying a range.
  void theViewFollowsTheCoresSelection() {
    typeLines();
    QCOMPARE(viewSelection(), QList<int>{4});
    QCOMPARE(f->tape().list()->currentIndex().row(), 4);
    f->controller().setSelection({0, 2, 3});
    QCOMPARE(viewSelection(), (QList<int>{0, 2, 3}));
    f->controller().setCurrentLine(1);
    QCOMPARE(f->tape().list()->currentIndex().row(), 1);
  }

  // Changes made straight on the view's selection model must reach the core. NoUpdate moves the
  // current row without touching the selection, and selectAll must give five selected lines: four
  // typed lines plus the total.
  void theCoreFollowsTheViewsSelection() {
    typeLines();
    QItemSelectionModel* selection = f->tape().list()->selectionModel();
    selection->select(QItemSelection(f->tape().model()->index(1), f->tape().model()->index(2)),
                      QItemSelectionModel::ClearAndSelect);
    QCOMPARE(tape().selectedIndexes(), (std::vector<int>{1, 2}));
    selection->setCurrentIndex(f->tape().model()->index(2), QItemSelectionModel::NoUpdate);
    QCOMPARE(tape().current(), 2);
    f->tape().list()->selectAll();
    QCOMPARE(tape().selectedCount(), 5);
  }

  // A row's text is the core's text of its line (tapeLineText), as the text
  // export and the clipboard write it.
  void eachRowReadsAsTheTapesText() {
    // The row count must equal the size of the core's text, so the model has neither extra nor
    // missing rows; then each row's display text is compared with the matching entry.
    typeLines();
    const std::vector<std::string> text = f->controller().TapeText();
    QCOMPARE(f->tape().model()->rowCount(), int(text.size()));
    for (int row = 0; row < int(text.size()); ++row)
      QCOMPARE(f->tape().model()->index(row).data().toString(),
               QString::fromStdString(text[std::size_t(row)]));
  }

  // A plain left click replaces the selection with the clicked row and makes it current; with that
  // line selected the acTpNum action becomes enabled.
  void aClickSelectsAndHighlights() {
    typeLines();
    QTest::mouseClick(f->tape().list()->viewport(), Qt::LeftButton, {}, rowCenter(1));
    QCOMPARE(tape().selectedIndexes(), std::vector<int>{1});
    QCOMPARE(tape().current(), 1);
    QVERIFY(f->action(ActionId::acTpNum)->isEnabled());
  }

  // The mouse rule itself is the core's (tests/tape/tapepress_test.cpp): this
  // shows the list hands its presses to it and follows the result.
  void rightClickOnAnUnselectedLineSelectsItAlone() {
    // The right click lands on row 3, outside the selection {1, 2}, so the core's rule drops the
    // old selection; the view must then show the same single row.
    typeLines();
    f->controller().setSelection({1, 2});
    QTest::mouseClick(f->tape().list()->viewport(), Qt::RightButton, {}, rowCenter(3));
    QCOMPARE(tape().selectedIndexes(), std::vector<int>{3});
    QCOMPARE(tape().current(), 3);
    QCOMPARE(viewSelection(), QList<int>{3});
    // Closes the pop-up menu that the right click may have opened, so it does not stay open into
    // the next test.
    f->tape().popupMenu()->close();
  }

  // Closing only hides the tape window and unchecks acVuVisible, while the main window stays up;
  // running the same action again brings the window back and checks the action.
  void closingHidesTheWindowAndUnchecksTapeVisible() {
    QVERIFY(f->tape().isVisible());
    f->tape().close();
    QVERIFY(!f->tape().isVisible());
    QVERIFY(!f->action(ActionId::acVuVisible)->isChecked());
    QVERIFY(f->main().isVisible());
    f->main().runAction(ActionId::acVuVisible);
    QVERIFY(f->tape().isVisible());
    QVERIFY(f->action(ActionId::acVuVisible)->isChecked());
  }

  // Closing the main window first and the tape window after, as happens at program end, must leave
  // the core's tapeVisible flag set, unlike a close of the tape window alone.
  void theProgramsEndLeavesTapeVisibleAsItWas() {
    // At the end Qt closes the main window, then every other window.
    f->main().close();
    f->tape().close();
    QVERIFY(f->controller().tapeVisible());
  }

  // The menu's actions are read in order, with separators written as "-", so the comparison also
  // fixes where the groups break.
  void thePopupMenuHoldsTheTapeCommands() {
    QStringList names;
    for (QAction* act : f->tape().popupMenu()->actions())
      names.append(act->isSeparator() ? QStringLiteral("-") : act->objectName());
    QCOMPARE(names, (QStringList{QStringLiteral("acTpRollback"), QStringLiteral("acTpNum"),
                                 QStringLiteral("acTpOp"), QStringLiteral("acTpDelLine"),
                                 QStringLiteral("acTpInsLine"), QStringLiteral("acTpNote"),
                                 QStringLiteral("acTpUndo"), QStringLiteral("-"),
                                 QStringLiteral("acFilNew"), QStringLiteral("-"),
                                 QStringLiteral("acEdCopy"), QStringLiteral("acEdPaste"),
                                 QStringLiteral("acEdResult"), QStringLiteral("popClearSel")}));
    // popClearSel must carry Ctrl+L as its shortcut.
    QCOMPARE(f->action(ActionId::popClearSel)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
  }

  // Each named button is looked up in the toolbar; its icon must give a non-null 16-pixel image
  // for the normal state and different images for the Active (hovered) and Disabled states, so all
  // three looks are drawn.
  void theToolbarHasPicturesInThreeLooks() {
    QStringList names;
    for (const char* name :
         {"tbRollback", "tbChangeNum", "tbChangeOp", "tbUndo", "tbNew", "tbNote"}) {
      auto* button = f->tape().toolBar()->findChild<QToolButton*>(QLatin1String(name));
      QVERIFY2(button, name);
      const QIcon icon = button->icon();
      const QImage normal = icon.pixmap(16, QIcon::Normal).toImage();
      const QImage hot = icon.pixmap(16, QIcon::Active).toImage();
      const QImage disabled = icon.pixmap(16, QIcon::Disabled).toImage();
      QVERIFY2(!normal.isNull(), name);
      QVERIFY2(normal != hot, name);
      QVERIFY2(normal != disabled, name);
    }
    // acFilNew carries an icon, but it is shown only on the toolbar and not in menus.
    QVERIFY(f->action(ActionId::acFilNew)->icon().isNull() == false);
    QVERIFY(!f->action(ActionId::acFilNew)->isIconVisibleInMenu());
  }

  // Frame width minus client width is the border width; adding the minimum client width gives the
  // minimum outer width, which must equal tbNew's right edge plus 25 pixels. For example, with
  // tbNew's right edge at 174, the outer minimum is 200.
  void theWindowHasAMinimumSizeAndNames() {
    auto* last = f->tape().toolBar()->findChild<QToolButton*>(QStringLiteral("tbNew"));
    QCOMPARE(f->tape().frameGeometry().width() - f->tape().width() + f->tape().minimumWidth(),
             last->geometry().right() + 1 + 25);
    // The same sum for height: the tape window's smallest outer height must match the main
    // window's outer height.
    QCOMPARE(f->tape().minimumHeight() + f->tape().frameGeometry().height() - f->tape().height(),
             f->main().frameGeometry().height());
    QCOMPARE(f->tape().accessibleName(), QStringLiteral("Tape"));
    QCOMPARE(f->tape().list()->accessibleName(), QStringLiteral("Tape lines"));
    QCOMPARE(f->tape().windowTitle(), QStringLiteral("Numarill"));
    QVERIFY(f->tape().windowFlags().testFlag(Qt::Tool));
  }

  // The fixture is rebuilt with a file name given at start, in place of the program that
  // ProgramTest already made.
  void aTapeFileOnTheCommandLineOpensAtStart() {
    // Destroys the old program before building the new one, so two instances never exist at the
    // same time.
    f.reset();
    f = std::make_unique<ProgramFixture>();
    QFile file(f->filePath(QStringLiteral("start.tape")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes the bytes of a short tape; after loading, the tape must hold one line and the display
    // must read 3.
    file.write("tape\x2A\x01\x02\x0D\x03");
    file.close();
    f->create(file.fileName());
    QCOMPARE(tape().count(), 1);
    QCOMPARE(f->main().display()->text(), QStringLiteral("3"));
    // Opening a tape at start must leave the key filter in its normal state, and must set the save
    // name to the opened file.
    QVERIFY2(!f->controller().keyFilter().afterDialog(), "an opened tape swallows no key");
    QCOMPARE(QString::fromStdString(f->controller().dialogs().saveFileName), file.fileName());
  }

  // A file name that does not exist gives an empty tape and a display of 0, and shows no message
  // box.
  void aMissingTapeFileOnTheCommandLineIsIgnored() {
    f.reset();
    f = std::make_unique<ProgramFixture>();
    f->create(f->filePath(QStringLiteral("missing.tape")));
    QCOMPARE(tape().count(), 0);
    QCOMPARE(f->main().display()->text(), QStringLiteral("0"));
    QCOMPARE(f->dialogs.messages.size(), 0);
  }

  // The tape window is made and placed without a native window of its own
  // before it is shown: a native window with the main window as its parent
  // would turn the main window's children native, and on Wayland those never
  // repaint.
  void theMainWindowsChildrenStayNonNative() {
    // The window is shown and exposed first, so it has its native handle; after that every child
    // of the main window that is not itself a window must have neither the native attribute nor a
    // window id.
    f->tape().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->tape()));
    const QList<QWidget*> children = f->main().findChildren<QWidget*>();
    QVERIFY(!children.isEmpty());
    for (QWidget* child : children) {
      if (child->isWindow()) continue;
      QVERIFY2(!child->testAttribute(Qt::WA_NativeWindow), qPrintable(child->objectName()));
      QCOMPARE(child->internalWinId(), WId(0));
    }
  }
};

QTEST_MAIN(TapeWindowTest)
#include "tapewindow_test.moc"
