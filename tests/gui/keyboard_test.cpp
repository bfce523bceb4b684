// SPDX-License-Identifier: GPL-3.0-or-later
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/keymap.h"
#include "guifixture.h"
#include "ui/dialogs/dialogport.h"
#include "ui/tapewindow/tapemodel.h"

Q_DECLARE_METATYPE(ActionId)

namespace {

// How a U.S. layout types a key of the map: the Qt key, its modifiers and text.
struct TypedKey {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
};

TypedKey typedKey(int vk, KeyModifiers modifiers) {
  namespace VK = VirtualKey;
  TypedKey typed;
  typed.modifiers = modifiers == KeyModifiers::Shift  ? Qt::ShiftModifier
                    : modifiers == KeyModifiers::Ctrl ? Qt::ControlModifier
                                                      : Qt::NoModifier;
  auto key = [](int k) { return Qt::Key(k); };
  if (modifiers == KeyModifiers::Shift) {
    const std::pair<int, Qt::Key> shifted[] = {{VK::Key0 + 2, Qt::Key_At},
                                               {VK::Key0 + 5, Qt::Key_Percent},
                                               {VK::Key0 + 6, Qt::Key_AsciiCircum},
                                               {VK::Key0 + 8, Qt::Key_Asterisk},
                                               {VK::OemPlus, Qt::Key_Plus}};
    for (const auto& [code, qtKey] : shifted)
      if (code == vk) {
        typed.key = qtKey;
        return typed;
      }
  }
  if (vk >= VK::Key0 && vk <= VK::Key9)
    typed.key = key(Qt::Key_0 + vk - VK::Key0);
  else if (vk >= VK::A && vk <= VK::Z)
    typed.key = key(Qt::Key_A + vk - VK::A);
  else if (vk >= VK::Numpad0 && vk <= VK::Numpad9) {
    typed.key = key(Qt::Key_0 + vk - VK::Numpad0);
    typed.modifiers |= Qt::KeypadModifier;
  } else if (vk >= VK::F1 && vk <= VK::F12)
    typed.key = key(Qt::Key_F1 + vk - VK::F1);
  else {
    const std::pair<int, Qt::Key> named[] = {
        {VK::Back, Qt::Key_Backspace},    {VK::Return, Qt::Key_Return},
        {VK::Escape, Qt::Key_Escape},     {VK::Delete, Qt::Key_Delete},
        {VK::Multiply, Qt::Key_Asterisk}, {VK::Add, Qt::Key_Plus},
        {VK::Subtract, Qt::Key_Minus},    {VK::Decimal, Qt::Key_Period},
        {VK::Divide, Qt::Key_Slash},      {VK::OemPlus, Qt::Key_Equal},
        {VK::OemComma, Qt::Key_Comma},    {VK::OemMinus, Qt::Key_Minus},
        {VK::OemPeriod, Qt::Key_Period},  {VK::Oem2, Qt::Key_Slash}};
    for (const auto& [code, qtKey] : named)
      if (code == vk) typed.key = qtKey;
    if (vk >= VK::Multiply && vk <= VK::Divide) typed.modifiers |= Qt::KeypadModifier;
  }
  return typed;
}

}  // namespace

// The keyboard map through real key events in both windows: every row of the
// map, keys that map to nothing, the repeat filter, the keys after a dialog, the editing modes and
// the precedence of command shortcuts.
class KeyboardTest : public ProgramTest {
  Q_OBJECT

  QWidget* mainTarget() { return f->main().centralWidget(); }
  void press(QWidget* target, TypedKey typed) {
    QTest::keyPress(target, typed.key, typed.modifiers);
  }
  void release(QWidget* target, TypedKey typed) {
    QTest::keyRelease(target, typed.key, typed.modifiers);
  }
  void click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(mainTarget(), key, modifiers);
  }
  QString display() { return f->main().display()->text(); }

 private slots:
  // Every row of the map runs its key, shown pressed until the key-up.
  void everyRowRunsItsKey() {
    for (const KeyMapping& row : keyMap()) {
      const TypedKey typed = typedKey(row.virtualKey, row.modifiers);
      const QByteArray name = QByteArray::number(row.virtualKey) + " " +
                              QByteArray::number(int(row.modifiers)) + " " +
                              QByteArray(actionInfo(row.action).name.data());
      QVERIFY2(typed.key != Qt::Key_unknown, name);
      const std::size_t logged = f->controller().EventLog().size();
      const bool skipped = f->controller().skipsKey(row.virtualKey);
      press(mainTarget(), typed);
      if (row.action == ActionId::acConvert) {
        // Ctrl+T is the Convert command's own shortcut first: it converts
        // without the key's pressed look.
        QVERIFY2(f->controller().EventLog().size() > logged, name);
        QVERIFY2(!f->main().ButtonForEvent(-1)->isDown(), name);
      } else if (skipped) {
        // The thousands separator's key while a number is typed.
        QVERIFY2(f->controller().EventLog().size() == logged, name);
        QVERIFY2(!f->main().ButtonForEvent(CalcEvent::DecimalPoint)->isDown(), name);
      } else {
        QPushButton* button = f->main().ButtonForEvent(actionInfo(row.action).eventCode);
        QVERIFY2(button != nullptr, name);
        QVERIFY2(button->isDown(), name);
      }
      release(mainTarget(), typed);
      for (int code : {0, 5, 13, 40, 50, -1})
        QVERIFY2(!f->main().ButtonForEvent(code)->isDown(), name);
      // Leave the error state a key may have caused.
      if (f->controller().CalcState().State == csError) click(Qt::Key_Escape);
    }
  }

  void theKeypadEnterIsEquals() {
    click(Qt::Key_2);
    click(Qt::Key_Plus, Qt::ShiftModifier);
    click(Qt::Key_3);
    QTest::keyClick(mainTarget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(display(), QStringLiteral("5"));
  }

  void keysOutsideTheMapDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Alt+E") << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+0") << int(Qt::Key_ParenRight) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+5") << int(Qt::Key_Percent)
                                  << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+Alt+M") << int(Qt::Key_M) << (Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
  }
  void keysOutsideTheMapDoNothing() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    click(Qt::Key_1);
    const auto logged = f->controller().EventLog();
    click(Qt::Key(key), modifiers);
    QCOMPARE(f->controller().EventLog(), logged);
    QCOMPARE(display(), QStringLiteral("1"));
  }

  void onlyDigitsAndBackspaceRepeat() {
    auto repeat = [this](Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
      for (int i = 0; i < times; ++i) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), i > 0);
        QApplication::sendEvent(mainTarget(), &event);
      }
      QKeyEvent up(QEvent::KeyRelease, key, modifiers);
      QApplication::sendEvent(mainTarget(), &up);
    };
    repeat(Qt::Key_5, Qt::NoModifier, 3);
    QCOMPARE(display(), QStringLiteral("555"));
    repeat(Qt::Key_Backspace, Qt::NoModifier, 2);
    QCOMPARE(display(), QStringLiteral("5"));
    const std::size_t logged = f->controller().EventLog().size();
    repeat(Qt::Key_Plus, Qt::ShiftModifier, 4);
    QCOMPARE(f->controller().EventLog().size(), logged + 1);
  }

  void anAutoRepeatReleaseIsNoKeyUp() {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier);
    QApplication::sendEvent(mainTarget(), &down);
    const std::size_t logged = f->controller().EventLog().size();
    // X11 repeats a held key as release-press pairs marked as repeats.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Plus, Qt::ShiftModifier, QString(), true);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, QString(), true);
    QApplication::sendEvent(mainTarget(), &repeatUp);
    QApplication::sendEvent(mainTarget(), &repeatDown);
    QCOMPARE(f->controller().EventLog().size(), logged);
    QVERIFY(f->main().ButtonForEvent(13)->isDown());
  }

  void aSecondKeyWhileOneIsHeld() {
    QTest::keyPress(mainTarget(), Qt::Key_Plus, Qt::ShiftModifier);
    QTest::keyPress(mainTarget(), Qt::Key_7);
    QVERIFY(f->main().ButtonForEvent(13)->isDown());
    QVERIFY(f->main().ButtonForEvent(7)->isDown());
    QTest::keyRelease(mainTarget(), Qt::Key_7);
    QVERIFY(!f->main().ButtonForEvent(13)->isDown());
    QVERIFY(!f->main().ButtonForEvent(7)->isDown());
  }

  void theKeyAfterADialogIsTyped() {
    f->dialogs.cancelFile();
    // Save needs a line on the tape.
    click(Qt::Key_2);
    click(Qt::Key_Plus, Qt::ShiftModifier);
    click(Qt::Key_1);
    f->main().runAction(ActionId::acFilSave);
    click(Qt::Key_5);
    QCOMPARE(display(), QStringLiteral("15"));
  }

  // The note dialog itself, typed into and closed by Enter as a user does: the
  // Enter's release and a held Enter's repeats reach the main window, and the
  // "1" typed next is the first digit of 1250.
  void aKeyAfterTheNoteDialogIsTyped() {
    for (Qt::Key key : {Qt::Key_4, Qt::Key_5, Qt::Key_0}) click(key);
    click(Qt::Key_Plus, Qt::ShiftModifier);
    setDialogs(nullptr);  // the real dialog
    bool typed = false;
    QTimer::singleShot(0, [&typed] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog->objectName() != QStringLiteral("NoteDialog")) return;
      QWidget* edit = dialog->focusWidget();
      QTest::keyClicks(edit, QStringLiteral("rent"));
      QTest::keyPress(edit, Qt::Key_Return);
      typed = true;
    });
    QTest::keyClick(mainTarget(), Qt::Key_N, Qt::ShiftModifier | Qt::ControlModifier);
    setDialogs(&f->dialogs);
    QVERIFY(typed);
    // What X sends to the main window of an Enter still held, the pairs marked
    // or not, and its release.
    const quint64 t = 5000;
    auto send = [this](QEvent::Type type, quint64 time, bool marked) {
      QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, 36, 36, 0, QString(), marked);
      event.setTimestamp(time);
      QApplication::sendEvent(mainTarget(), &event);
    };
    send(QEvent::KeyRelease, t, true);
    send(QEvent::KeyPress, t, true);
    send(QEvent::KeyRelease, t + 33, false);
    send(QEvent::KeyPress, t + 33, false);
    send(QEvent::KeyRelease, t + 50, false);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_0}) click(key);
    click(Qt::Key_Plus, Qt::ShiftModifier);
    for (Qt::Key key : {Qt::Key_8, Qt::Key_0, Qt::Key_Equal}) click(key);
    QStringList lines;
    for (int i = 0; i < f->tape().model()->rowCount(); ++i)
      lines.append(f->tape().model()->index(i).data().toString());
    QCOMPARE(lines, (QStringList{"450\t+\trent", "1,250\t+", "80\t=", "1,780\tT"}));
    QCOMPARE(QString::fromStdString(f->controller().tape().note(0)), QStringLiteral("rent"));
  }

  // A held command shortcut runs once: Qt offers each press to the shortcuts
  // first; a repeat, marked or at its own release's time as X leaves some,
  // runs nothing, and the next real press runs again.
  void aHeldCommandShortcutRunsOnce() {
    QAction* copyResult = f->action(ActionId::acEdResult);  // Shift+Ctrl+C, always enabled
    QVERIFY(copyResult->isEnabled());
    QVERIFY(!copyResult->autoRepeat());
    QVERIFY(!f->action(ActionId::acFilNew)->autoRepeat());
    QVERIFY(!f->action(ActionId::acTpDelLine)->autoRepeat());
    QVERIFY(!f->action(ActionId::acConvert)->autoRepeat());
    int runs = 0;
    connect(copyResult, &QAction::triggered, this, [&runs] { ++runs; });
    const Qt::KeyboardModifiers mods = Qt::ShiftModifier | Qt::ControlModifier;
    auto press = [&](ulong time, bool marked) {
      qt_sendShortcutOverrideEvent(mainTarget(), time, Qt::Key_C, mods, QString(), marked);
    };
    auto release = [&](ulong time) {
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_C, mods, 54, 0, 0);
      up.setTimestamp(time);
      QApplication::sendEvent(mainTarget(), &up);
    };
    press(1000, false);
    QCOMPARE(runs, 1);
    release(1500);
    press(1500, false);  // X's unmarked pair
    release(1533);
    press(1535, false);
    press(1566, true);  // a marked repeat
    QCOMPARE(runs, 1);
    release(1600);
    press(1800, false);  // the key pressed again
    QCOMPARE(runs, 2);
    release(1850);
  }

  // The C locale's separators are "." and ",": the "," key is the thousands
  // separator, skipped while a number is typed, without a red flash.
  void aTypedThousandsSeparatorIsSkipped() {
    for (Qt::Key key :
         {Qt::Key_1, Qt::Key_Comma, Qt::Key_2, Qt::Key_5, Qt::Key_0, Qt::Key_Period, Qt::Key_5})
      click(key);
    QCOMPARE(display(), QStringLiteral("1250.5"));
    QVERIFY(!f->main().findChild<QTimer*>(QStringLiteral("btnTimer"))->isActive());
    click(Qt::Key_Plus, Qt::ShiftModifier);
    // The keypad's decimal key is the decimal point.
    click(Qt::Key_5);
    QTest::keyClick(mainTarget(), Qt::Key_Period, Qt::KeypadModifier);
    click(Qt::Key_5);
    click(Qt::Key_Equal);
    QCOMPARE(display(), QStringLiteral("1,256"));
  }

  void equalsAcceptsAChangedNumber() {
    for (Qt::Key key : {Qt::Key_2, Qt::Key_Plus, Qt::Key_3, Qt::Key_Equal})
      click(key, key == Qt::Key_Plus ? Qt::ShiftModifier : Qt::NoModifier);
    f->controller().selectLines(0, 0);
    const TapeList& tape = f->controller().tape();
    f->main().runAction(ActionId::acTpNum);
    QVERIFY(f->controller().ChangeNumberMode());
    click(Qt::Key_Backspace);
    click(Qt::Key_7);
    click(Qt::Key_Return);
    QVERIFY(!f->controller().ChangeNumberMode());
    QCOMPARE(tape.count(), 3);
    QCOMPARE(double(tape.line(0).LineValue), 7.0);
    QCOMPARE(double(tape.line(2).LineValue), 10.0);
  }

  void anOperatorKeyReplacesTheChangedOperator() {
    for (Qt::Key key : {Qt::Key_2, Qt::Key_Plus, Qt::Key_3, Qt::Key_Equal})
      click(key, key == Qt::Key_Plus ? Qt::ShiftModifier : Qt::NoModifier);
    f->controller().selectLines(0, 0);
    const TapeList& tape = f->controller().tape();
    f->main().runAction(ActionId::acTpOp);
    QVERIFY(f->controller().ChangeOperatorMode());
    click(Qt::Key_7);  // disabled while an operator changes, but handled
    QCOMPARE(f->controller().ChangeOperatorMode(), true);
    click(Qt::Key_Asterisk, Qt::ShiftModifier);
    QVERIFY(!f->controller().ChangeOperatorMode());
    QCOMPARE(double(tape.line(2).LineValue), 6.0);
  }

  void ctrlLClearsTheMemoryInTheMainWindow() {
    click(Qt::Key_4);
    click(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(f->controller().CalcState().Memory, 4.0L);
    click(Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(f->controller().CalcState().Memory, 0.0L);
  }

  void ctrlLClearsTheSelectionInTheTapeWindow() {
    click(Qt::Key_4);
    click(Qt::Key_M, Qt::ControlModifier);
    click(Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(f->controller().tape().selectedCount(), 1);
    ProgramFixture::activate(&f->tape());
    f->tape().list()->setFocus();
    QTest::keyClick(f->tape().list(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(f->controller().tape().selectedCount(), 0);
    QCOMPARE(f->controller().CalcState().Memory, 4.0L);
  }

  void keysAreMappedOnlyAfterTheFirstActivation() {
    f.reset();
    ScriptedDialogs scripted;
    ModalWatchdog watchdog;
    QTemporaryDir folder;
    QFile::copy(QStringLiteral(NUMARILL_CONVERT_DATA),
                folder.filePath(QStringLiteral("convert.dat")));
    const ProgramPaths paths{folder.filePath(QStringLiteral("numarill.INI")).toStdString(),
                             folder.path().toStdString()};
    TMainForm main(paths);
    // Created, not yet activated: the display waits; once the window is on the
    // screen, the busy cursor shows.
    QCOMPARE(main.display()->text(), QStringLiteral("Loading conversions..."));
    main.show();
    QTRY_VERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCOMPARE(main.display()->text(), QStringLiteral("Loading conversions..."));
    QTest::keyClick(main.centralWidget(), Qt::Key_7);
    QCOMPARE(main.controller().EventLog().size(), std::size_t(0));
    main.ButtonForEvent(7)->click();  // a click on a key works already
    QCOMPARE(main.controller().EventLog().size(), std::size_t(1));
    main.FormActivate();
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QTest::keyClick(main.centralWidget(), Qt::Key_7);
    QCOMPARE(main.display()->text(), QStringLiteral("77"));
    QCOMPARE(scripted.messages.size(), 0);
    QCOMPARE(watchdog.seen, QStringList());
  }

  // A key repaints only what it changes (the display, the LED, its key, the
  // tape's new rows, the scroll bar when its slider moves): after each key the
  // screen must show both windows as they paint afresh, on a tape that grows
  // past the window and scrolls.
  void theScreenShowsWhatEachKeyChanged() {
    QWidget* windows[] = {&f->main(), &f->tape()};
    auto onScreen = [](QWidget* window) {
      return window->screen()
          ->grabWindow(window->winId())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };
    auto afresh = [](QWidget* window) {
      return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (QWidget* window : windows) QVERIFY(QTest::qWaitForWindowExposed(window));
    const Qt::Key keys[] = {Qt::Key_1,      Qt::Key_2,     Qt::Key_Plus,  Qt::Key_F6,
                            Qt::Key_5,      Qt::Key_Plus,  Qt::Key_Slash, Qt::Key_0,
                            Qt::Key_Return, Qt::Key_Escape};
    for (int round = 0; round < 8; ++round)
      for (Qt::Key key : keys) {
        click(key, key == Qt::Key_Plus ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        for (QWidget* window : windows) {
          const QByteArray where = QByteArray::number(round) + " " + QByteArray::number(int(key)) +
                                   " " + window->objectName().toUtf8();
          QVERIFY2(onScreen(window) == afresh(window), where);
        }
      }
    QVERIFY(f->tape().list()->verticalScrollBar()->maximum() > 0);
  }

  void theTapeWindowPassesItsKeysToTheMap() {
    ProgramFixture::activate(&f->tape());
    f->tape().list()->setFocus();
    QTest::keyPress(f->tape().list(), Qt::Key_7);
    QCOMPARE(display(), QStringLiteral("7"));
    QVERIFY(f->main().ButtonForEvent(7)->isDown());
    QTest::keyRelease(f->tape().list(), Qt::Key_7);
    QVERIFY(!f->main().ButtonForEvent(7)->isDown());
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
