#include <QKeyEvent>
#include <QTest>

#include "ui/desktop/keyevents.h"

Q_DECLARE_METATYPE(KeyModifiers)

// The key event of the platform turned into the physical key and the exact
// Shift/Ctrl state that the keyboard map looks up.
class VirtualKeyTest : public QObject {
  Q_OBJECT

 private slots:
  // X11 key codes as xcb reports them (evdev code + 8), whatever the layout.
  void scanCodes_data() {
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("expected");
    QTest::newRow("main block 1") << 10u << int(Qt::Key_1) << 49;
    QTest::newRow("main block 0") << 19u << int(Qt::Key_0) << 48;
    QTest::newRow("= key") << 21u << int(Qt::Key_Equal) << 187;
    QTest::newRow("= key typed as plus") << 21u << int(Qt::Key_Plus) << 187;
    QTest::newRow("- key") << 20u << int(Qt::Key_Minus) << 189;
    QTest::newRow("/ key") << 61u << int(Qt::Key_Slash) << 191;
    QTest::newRow(". key") << 60u << int(Qt::Key_Period) << 190;
    QTest::newRow(", key") << 59u << int(Qt::Key_Comma) << 188;
    QTest::newRow("C key") << 54u << int(Qt::Key_C) << 67;
    QTest::newRow("E key on a French layout still E") << 26u << int(Qt::Key_E) << 69;
    QTest::newRow("A key of an AZERTY layout is the Q key") << 24u << int(Qt::Key_A) << 81;
    QTest::newRow("Backspace") << 22u << int(Qt::Key_Backspace) << 8;
    QTest::newRow("Return") << 36u << int(Qt::Key_Return) << 13;
    QTest::newRow("Escape") << 9u << int(Qt::Key_Escape) << 27;
    QTest::newRow("Delete") << 119u << int(Qt::Key_Delete) << 46;
    QTest::newRow("F9") << 75u << int(Qt::Key_F9) << 120;
    QTest::newRow("F2") << 68u << int(Qt::Key_F2) << 113;
    QTest::newRow("keypad 1 with NumLock") << 87u << int(Qt::Key_1) << 97;
    QTest::newRow("keypad 0 with NumLock") << 90u << int(Qt::Key_0) << 96;
    QTest::newRow("keypad 1 without NumLock is End") << 87u << int(Qt::Key_End) << 35;
    QTest::newRow("keypad +") << 86u << int(Qt::Key_Plus) << 107;
    QTest::newRow("keypad -") << 82u << int(Qt::Key_Minus) << 109;
    QTest::newRow("keypad /") << 106u << int(Qt::Key_Slash) << 111;
    QTest::newRow("keypad *") << 63u << int(Qt::Key_Asterisk) << 106;
    QTest::newRow("keypad point with NumLock") << 91u << int(Qt::Key_Period) << 110;
    QTest::newRow("keypad comma of a German layout") << 91u << int(Qt::Key_Comma) << 110;
    QTest::newRow("keypad point without NumLock is Delete") << 91u << int(Qt::Key_Delete) << 46;
    QTest::newRow("keypad Enter") << 104u << int(Qt::Key_Enter) << 13;
    QTest::newRow("below the table") << 3u << int(Qt::Key_A) << 0;
    QTest::newRow("above the table") << 400u << int(Qt::Key_A) << 0;
  }
  void scanCodes() {
    QFETCH(uint, scanCode);
    QFETCH(int, qtKey);
    QFETCH(int, expected);
    QCOMPARE(virtualKeyFromScanCode(scanCode, qtKey), expected);
  }

  // Without a scan code the Qt key decides, as a U.S. layout produces it.
  void qtKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("expected");
    QTest::newRow("digit 5") << int(Qt::Key_5) << false << 53;
    QTest::newRow("keypad digit 5") << int(Qt::Key_5) << true << 101;
    QTest::newRow("letter R") << int(Qt::Key_R) << false << 82;
    QTest::newRow("at sign is the 2 key") << int(Qt::Key_At) << false << 50;
    QTest::newRow("percent is the 5 key") << int(Qt::Key_Percent) << false << 53;
    QTest::newRow("circumflex is the 6 key") << int(Qt::Key_AsciiCircum) << false << 54;
    QTest::newRow("asterisk is the 8 key") << int(Qt::Key_Asterisk) << false << 56;
    QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << true << 106;
    QTest::newRow("plus is the = key") << int(Qt::Key_Plus) << false << 187;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 107;
    QTest::newRow("equal") << int(Qt::Key_Equal) << false << 187;
    QTest::newRow("minus") << int(Qt::Key_Minus) << false << 189;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << 109;
    QTest::newRow("period") << int(Qt::Key_Period) << false << 190;
    QTest::newRow("keypad period") << int(Qt::Key_Period) << true << 110;
    QTest::newRow("comma") << int(Qt::Key_Comma) << false << 188;
    QTest::newRow("slash") << int(Qt::Key_Slash) << false << 191;
    QTest::newRow("keypad slash") << int(Qt::Key_Slash) << true << 111;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true << 13;
    QTest::newRow("Return") << int(Qt::Key_Return) << false << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 8;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 27;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
    QTest::newRow("F8") << int(Qt::Key_F8) << false << 119;
    QTest::newRow("Up") << int(Qt::Key_Up) << false << 38;
    QTest::newRow("unknown key") << int(Qt::Key_Launch0) << false << 0;
  }
  void qtKeys() {
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, expected);
    QCOMPARE(virtualKeyFromQtKey(qtKey, keypad), expected);
  }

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
  void modifiers() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(KeyModifiers, expected);
    QCOMPARE(exactModifiers(modifiers), expected);
  }

  // Events as QTest sends them carry no scan code: the Qt key decides.
  void syntheticEvents() {
    const QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+"));
    QCOMPARE(keyStrokeOf(plus), (KeyStroke{187, KeyModifiers::Shift}));
    const QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(keyStrokeOf(ctrlL), (KeyStroke{76, KeyModifiers::Ctrl}));
    const QKeyEvent keypad7(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
    QCOMPARE(keyStrokeOf(keypad7), (KeyStroke{103, KeyModifiers::None}));
  }
};

QTEST_MAIN(VirtualKeyTest)
#include "virtualkey_test.moc"
