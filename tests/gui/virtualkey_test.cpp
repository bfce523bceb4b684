// SPDX-License-Identifier: GPL-3.0-or-later
#include <QKeyEvent>
#include <QTest>

#include "app/virtualkeys.h"
#include "ui/desktop/keyevents.h"

// Registers KeyModifiers with Qt's meta-type system, so it can serve as a QTest data column and be
// read back with QFETCH in modifiers().
Q_DECLARE_METATYPE(KeyModifiers)

namespace VK = VirtualKey;

// The key event of the platform turned into the physical key and the exact
// Shift/Ctrl state that the keyboard map looks up.
class VirtualKeyTest : public QObject {
  Q_OBJECT

 private slots:
  // X11 key codes as xcb reports them (evdev code + 8), whatever the layout.
  void scanCodes_data() {
    // Each row gives a raw scan code, the Qt key the layout made of it, and the expected virtual
    // key, where 0 means none. For example, 10 is evdev code 2 plus 8, the 1 key of the main
    // block, so the result is VK::Key0 + 1.
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("expected");
    QTest::newRow("main block 1") << 10u << int(Qt::Key_1) << VK::Key0 + 1;
    QTest::newRow("main block 0") << 19u << int(Qt::Key_0) << VK::Key0;
    QTest::newRow("= key") << 21u << int(Qt::Key_Equal) << VK::OemPlus;
    QTest::newRow("= key typed as plus") << 21u << int(Qt::Key_Plus) << VK::OemPlus;
    QTest::newRow("- key") << 20u << int(Qt::Key_Minus) << VK::OemMinus;
    QTest::newRow("/ key") << 61u << int(Qt::Key_Slash) << VK::Oem2;
    QTest::newRow(". key") << 60u << int(Qt::Key_Period) << VK::OemPeriod;
    QTest::newRow(", key") << 59u << int(Qt::Key_Comma) << VK::OemComma;
    QTest::newRow("C key") << 54u << int(Qt::Key_C) << VK::C;
    QTest::newRow("E key on a French layout still E") << 26u << int(Qt::Key_E) << VK::E;
    // The scan code wins over the layout: on a letter key the Qt key is ignored, so the key that
    // types A here is reported by its position.
    QTest::newRow("A key of an AZERTY layout is the Q key") << 24u << int(Qt::Key_A) << VK::Q;
    QTest::newRow("Backspace") << 22u << int(Qt::Key_Backspace) << VK::Back;
    QTest::newRow("Return") << 36u << int(Qt::Key_Return) << VK::Return;
    QTest::newRow("Escape") << 9u << int(Qt::Key_Escape) << VK::Escape;
    QTest::newRow("Delete") << 119u << int(Qt::Key_Delete) << VK::Delete;
    QTest::newRow("F9") << 75u << int(Qt::Key_F9) << VK::F9;
    QTest::newRow("F2") << 68u << int(Qt::Key_F2) << VK::F2;
    // On the keypad the Qt key still decides: code 87 gives Numpad1 with Key_1 but End with
    // Key_End, and code 91 gives Decimal for a point or a comma and Delete otherwise.
    QTest::newRow("keypad 1 with NumLock") << 87u << int(Qt::Key_1) << VK::Numpad0 + 1;
    QTest::newRow("keypad 0 with NumLock") << 90u << int(Qt::Key_0) << VK::Numpad0;
    QTest::newRow("keypad 1 without NumLock is End") << 87u << int(Qt::Key_End) << VK::End;
    QTest::newRow("keypad +") << 86u << int(Qt::Key_Plus) << VK::Add;
    QTest::newRow("keypad -") << 82u << int(Qt::Key_Minus) << VK::Subtract;
    QTest::newRow("keypad /") << 106u << int(Qt::Key_Slash) << VK::Divide;
    QTest::newRow("keypad *") << 63u << int(Qt::Key_Asterisk) << VK::Multiply;
    QTest::newRow("keypad point with NumLock") << 91u << int(Qt::Key_Period) << VK::Decimal;
    QTest::newRow("keypad comma of a German layout") << 91u << int(Qt::Key_Comma) << VK::Decimal;
    QTest::newRow("keypad point without NumLock is Delete")
        << 91u << int(Qt::Key_Delete) << VK::Delete;
    QTest::newRow("keypad Enter") << 104u << int(Qt::Key_Enter) << VK::Return;
    // Codes outside the mapped range give 0 even though Key_A is known, so this function never
    // falls back to the Qt key.
    QTest::newRow("below the table") << 3u << int(Qt::Key_A) << 0;
    QTest::newRow("above the table") << 400u << int(Qt::Key_A) << 0;
  }
  // QFETCH reads each column by the name and type given to addColumn, so the two must match
  // exactly.
  void scanCodes() {
    QFETCH(uint, scanCode);
    QFETCH(int, qtKey);
    QFETCH(int, expected);
    QCOMPARE(virtualKeyFromScanCode(scanCode, qtKey), expected);
  }

  // Without a scan code the Qt key decides, as a U.S. layout produces it.
  void qtKeys_data() {
    // The keypad column stands for the keypad flag of the event. Shifted symbols map to the key
    // that makes them on a U.S. layout, e.g. Key_At to the 2 key, and the same Qt key may map to
    // different keys with or without the flag.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("expected");
    QTest::newRow("digit 5") << int(Qt::Key_5) << false << VK::Key0 + 5;
    QTest::newRow("keypad digit 5") << int(Qt::Key_5) << true << VK::Numpad0 + 5;
    QTest::newRow("letter R") << int(Qt::Key_R) << false << VK::R;
    QTest::newRow("at sign is the 2 key") << int(Qt::Key_At) << false << VK::Key0 + 2;
    QTest::newRow("percent is the 5 key") << int(Qt::Key_Percent) << false << VK::Key0 + 5;
    QTest::newRow("circumflex is the 6 key") << int(Qt::Key_AsciiCircum) << false << VK::Key0 + 6;
    QTest::newRow("asterisk is the 8 key") << int(Qt::Key_Asterisk) << false << VK::Key0 + 8;
    // With the flag, Key_Asterisk is the keypad's Multiply and no longer the 8 key, and Key_Plus
    // is Add and no longer OemPlus.
    QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << true << VK::Multiply;
    QTest::newRow("plus is the = key") << int(Qt::Key_Plus) << false << VK::OemPlus;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << VK::Add;
    QTest::newRow("equal") << int(Qt::Key_Equal) << false << VK::OemPlus;
    QTest::newRow("minus") << int(Qt::Key_Minus) << false << VK::OemMinus;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << VK::Subtract;
    QTest::newRow("period") << int(Qt::Key_Period) << false << VK::OemPeriod;
    QTest::newRow("keypad period") << int(Qt::Key_Period) << true << VK::Decimal;
    QTest::newRow("comma") << int(Qt::Key_Comma) << false << VK::OemComma;
    QTest::newRow("slash") << int(Qt::Key_Slash) << false << VK::Oem2;
    QTest::newRow("keypad slash") << int(Qt::Key_Slash) << true << VK::Divide;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true << VK::Return;
    QTest::newRow("Return") << int(Qt::Key_Return) << false << VK::Return;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << VK::Back;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << VK::Escape;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false << VK::Delete;
    QTest::newRow("F8") << int(Qt::Key_F8) << false << VK::F8;
    QTest::newRow("Up") << int(Qt::Key_Up) << false << VK::Up;
    // A Qt key without a mapping gives 0.
    QTest::newRow("unknown key") << int(Qt::Key_Launch0) << false << 0;
  }
  void qtKeys() {
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, expected);
    QCOMPARE(virtualKeyFromQtKey(qtKey, keypad), expected);
  }

  // Only exactly Shift or exactly Ctrl count. Any other mix, Ctrl+Shift included, is Other, and
  // the keypad flag is ignored, so Shift on a keypad key still reads as Shift.
  void modifiers_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<KeyModifiers>("expected");
    QTest::newRow("none") << Qt::KeyboardModifiers() << KeyModifiers::None;
    QTest::newRow("keypad flag alone")
        << Qt::KeyboardModifiers(Qt::KeypadModifier) << KeyModifiers::None;
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << KeyModifiers::Shift;
    QTest::newRow("shift on the keypad")
        << (Qt::ShiftModifier | Qt::KeypadModifier) << KeyModifiers::Shift;
    QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << KeyModifiers::Ctrl;
    QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier) << KeyModifiers::Other;
    QTest::newRow("ctrl shift") << (Qt::ControlModifier | Qt::ShiftModifier) << KeyModifiers::Other;
    QTest::newRow("ctrl alt") << (Qt::ControlModifier | Qt::AltModifier) << KeyModifiers::Other;
    QTest::newRow("meta") << Qt::KeyboardModifiers(Qt::MetaModifier) << KeyModifiers::Other;
    QTest::newRow("group switch") << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
                                  << KeyModifiers::Other;
  }
  // Each row must produce exactly the expected KeyModifiers value from exactModifiers.
  void modifiers() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(KeyModifiers, expected);
    QCOMPARE(exactModifiers(modifiers), expected);
  }

  // Events as QTest sends them carry no scan code: the Qt key decides.
  void syntheticEvents() {
    // A key event built in code has no native scan code, so keyStrokeOf falls back to the Qt key.
    // Shift with Key_Plus gives OemPlus with Shift, and the keypad flag chooses Numpad7 and is
    // then dropped from the modifiers.
    const QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+"));
    QCOMPARE(keyStrokeOf(plus), (KeyStroke{VK::OemPlus, KeyModifiers::Shift}));
    const QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(keyStrokeOf(ctrlL), (KeyStroke{VK::L, KeyModifiers::Ctrl}));
    const QKeyEvent keypad7(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
    QCOMPARE(keyStrokeOf(keypad7), (KeyStroke{VK::Numpad0 + 7, KeyModifiers::None}));
  }
};

QTEST_MAIN(VirtualKeyTest)
#include "virtualkey_test.moc"
