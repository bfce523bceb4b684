// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStyleFactory>
#include <memory>
#include <utility>

#include "guifixture.h"
#include "tape/tapecolors.h"
#include "ui/tapewindow/tapedelegate.h"

// What a screen reader learns of the windows, and the tape's colours on light
// and dark palettes.
class AccessibilityTest : public ProgramTest {
  Q_OBJECT

  void run(std::initializer_list<ActionId> ids) {
    // Runs each action through the main window in the order given, so a list reads as a sequence
    // of key presses.
    for (ActionId id : ids) f->main().runAction(id);
  }
  // findChild searches every descendant of the main window and returns nullptr when no label has
  // the name; callers use the result directly.
  QLabel* label(const char* name) { return f->main().findChild<QLabel*>(QLatin1String(name)); }

  // Keeps only the three 8-bit channels and drops alpha. For example, QColor(42, 130, 218) becomes
  // {42, 130, 218}; QColor's red(), green() and blue() lie in 0..255, so the casts lose nothing.
  static Rgb rgbOf(const QColor& colour) {
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
  }
  // A dark palette as dark themes give it: light text on near-black.
  // Qt's Fusion style's own palette; the style object is the test's to delete.
  static QPalette fusionPalette() {
    // The unique_ptr deletes the style when the function returns. standardPalette returns a
    // QPalette by value, so the palette outlives the style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
  }

  // QPalette(QColor) derives every role from the button colour 53,53,53. The two-argument setColor
  // calls then override their role in all colour groups. Disabled Highlight is not set here, so
  // expectReadable reads the value the constructor derived.
  static QPalette darkPalette() {
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Disabled lines sit on the window grey 53,53,53 rather than the active Base 42,42,42, so each
    // disabled pair is checked against its own background.
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(53, 53, 53));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return dark;
  }
  // Pairs each of the four tape colours from colorsFor with the palette colour it is checked
  // against. Active text is checked against Base or Highlight with MinimumTapeContrast. Disabled
  // text is checked against the Disabled group's colours with the separate
  // MinimumDisabledContrast.
  static void expectReadable(const QPalette& palette) {
    const TapeColors colours = TapeDelegate::colorsFor(palette);
    const Rgb base = rgbOf(palette.color(QPalette::Active, QPalette::Base));
    const Rgb highlight = rgbOf(palette.color(QPalette::Active, QPalette::Highlight));
    const Rgb disabledBase = rgbOf(palette.color(QPalette::Disabled, QPalette::Base));
    const Rgb disabledHighlight = rgbOf(palette.color(QPalette::Disabled, QPalette::Highlight));
    // A failed QVERIFY returns only from this helper. The test is still marked failed, and the
    // caller goes on to the next palette.
    QVERIFY(contrastRatio(colours.editable, base) >= MinimumTapeContrast);
    QVERIFY(contrastRatio(colours.editableSelected, highlight) >= MinimumTapeContrast);
    QVERIFY(contrastRatio(colours.disabled, disabledBase) >= MinimumDisabledContrast);
    QVERIFY(contrastRatio(colours.disabledSelected, disabledHighlight) >= MinimumDisabledContrast);
  }

 private slots:
  // Keys 1, 2, the decimal point and 5 enter 12.5, and MS stores it. The label's accessible name
  // then carries the stored value, and MC returns it to the empty wording.
  void theMemoryIndicatorSaysTheMemory() {
    QCOMPARE(label("stMem")->accessibleName(), QStringLiteral("Memory empty"));
    run({ActionId::acDig01, ActionId::acDig02, ActionId::acXDPnt, ActionId::acDig05,
         ActionId::acSamMS});
    QCOMPARE(label("stMem")->accessibleName(), QStringLiteral("Memory = 12.5"));
    run({ActionId::acSamMC});
    QCOMPARE(label("stMem")->accessibleName(), QStringLiteral("Memory empty"));
  }

  // A digit leaves the display open for typing. Once 1 + 2 = has produced a result, the LED's name
  // changes to say the display is not editable.
  void theLedSaysWhatItShows() {
    run({ActionId::acDig01});
    QCOMPARE(label("imgLED")->accessibleName(), QStringLiteral("Display editable"));
    run({ActionId::acBpAdd, ActionId::acDig02, ActionId::acEqual});
    QCOMPARE(label("imgLED")->accessibleName(), QStringLiteral("Display not editable"));
  }

  // A key's description joins its meaning with its shortcuts. After 1 +, only the pending
  // operator's key gains "- active"; the other operator keys keep their plain description.
  void keysCarryTheirHints() {
    QCOMPARE(f->button("btnUpSqt")->accessibleDescription(),
             QStringLiteral("Square root (@ or F2)"));
    QCOMPARE(f->button("btnMC")->accessibleDescription(),
             QStringLiteral("Memory clear (Ctrl+L or F4)"));
    run({ActionId::acDig01, ActionId::acBpAdd});
    QCOMPARE(f->button("btnBpAdd")->accessibleDescription(), QStringLiteral("Add - active"));
    QCOMPARE(f->button("btnBpSub")->accessibleDescription(), QStringLiteral("Subtract"));
  }

  // Selecting the first tape line and starting a number change turns the Equals key into OK. The
  // accessible name must follow the visible text and return to "Equals" once = ends the change.
  void theEqualsKeyIsNamedAsItReads() {
    QPushButton* equal = f->button("btnEqual");
    QCOMPARE(equal->accessibleName(), QStringLiteral("Equals"));
    run({ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02, ActionId::acEqual});
    f->controller().selectLines(0, 0);
    run({ActionId::acTpNum});
    QCOMPARE(equal->text(), QStringLiteral("OK"));
    QCOMPARE(equal->accessibleName(), QStringLiteral("OK"));
    run({ActionId::acEqual});
    QCOMPARE(equal->accessibleName(), QStringLiteral("Equals"));
  }

  // The names are collected into one list and compared in a single QCOMPARE, so a mismatch shows
  // every panel's name at once, in the same order as the object names.
  void thePanelsAndTheTapeWindowHaveNames() {
    QStringList names;
    for (const char* panel : {"pnlMem", "pnlClear", "pnlDigits", "pnlBinOp", "pnlUnOp", "pnlEqual"})
      names.append(f->main().findChild<QFrame*>(QLatin1String(panel))->accessibleName());
    QCOMPARE(names, (QStringList{QStringLiteral("Memory keys"), QStringLiteral("Clear keys"),
                                 QStringLiteral("Digits"), QStringLiteral("Operators"),
                                 QStringLiteral("Functions"), QStringLiteral("Equals")}));
    // The tape window is a top-level window, so its accessible interface must report the Window
    // role and carry the name "Tape".
    QAccessibleInterface* tape = QAccessible::queryAccessibleInterface(&f->tape());
    QVERIFY(tape);
    QCOMPARE(tape->role(), QAccessible::Window);
    QCOMPARE(tape->text(QAccessible::Name), QStringLiteral("Tape"));
  }

  // Screen readers reach a pop-up menu under the program while it shows (Qt
  // itself lists no pop-up window there), named, and its items with it.
  void popupMenusAreReachableUnderTheProgram() {
    // The application object's interface is the root that screen readers walk. The popup menus
    // must appear among its children.
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(program);
    QCOMPARE(program->role(), QAccessible::Application);
    const std::pair<QMenu*, QString> menus[] = {
        {f->tape().popupMenu(), QStringLiteral("Tape menu")},
        {f->main().displayMenu(), QStringLiteral("Display menu")},
        {f->main().convertMenu(), QStringLiteral("Convert menu")},
    };
    // For each menu, the child count is recorded before the popup. Showing the menu must add
    // exactly one child, and that child must point back to the menu with the right role, name and
    // parent. It must also have one accessible child per action in the menu.
    for (const auto& [menu, name] : menus) {
      const int windows = program->childCount();
      menu->popup(QPoint(10, 10));
      // A popup may become visible only after events are processed, so QTRY_VERIFY retries until
      // its default timeout.
      QTRY_VERIFY(menu->isVisible());
      QCOMPARE(program->childCount(), windows + 1);
      // The new entry is expected after the existing windows, at index `windows`. For example,
      // with 2 windows already listed, the menu is child(2).
      QAccessibleInterface* listed = program->child(windows);
      QCOMPARE(listed->object(), menu);
      QCOMPARE(listed->role(), QAccessible::PopupMenu);
      QCOMPARE(listed->text(QAccessible::Name), name);
      QCOMPARE(listed->parent(), program);
      QCOMPARE(program->indexOfChild(listed), windows);
      QCOMPARE(listed->childCount(), menu->actions().size());
      menu->hide();
      // The entry must disappear once the menu hides; otherwise the next menu's baseline count
      // would be one too high.
      QTRY_COMPARE(program->childCount(), windows);
    }
  }

  // Covers the running application's palette, Fusion's light palette and the hand-made dark one. A
  // classic white palette then pins the exact colours chosen for it.
  void theTapeColoursAreReadableOnEveryPalette() {
    expectReadable(QApplication::palette());
    expectReadable(fusionPalette());
    expectReadable(darkPalette());
    // The classic light palette keeps the classic greens.
    QPalette classic(Qt::white);
    classic.setColor(QPalette::Base, Qt::white);
    // With a white Base and a navy Highlight (0,0,128), colorsFor is expected to return green
    // 0,128,0 for editable text and pale green 192,255,192 for selected editable text.
    classic.setColor(QPalette::Highlight, QColor(0, 0, 128));
    const TapeColors colours = TapeDelegate::colorsFor(classic);
    QCOMPARE(colours.editable, (Rgb{0, 128, 0}));
    QCOMPARE(colours.editableSelected, (Rgb{192, 255, 192}));
  }

  void theTapePaintsOnLightAndDarkPalettes() {
    run({ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02, ActionId::acBpAdd,
         ActionId::acDig03, ActionId::acEqual});
    // The pictures are kept for a look by eye when NUMARILL_SHOTS names a folder.
    const QString folder = QString::fromLocal8Bit(qgetenv("NUMARILL_SHOTS"));
    // grab() renders the tape window into a pixmap. A null image fails the check, and the QVERIFY
    // returns only from the lambda. For example, with NUMARILL_SHOTS=shots the dark change picture
    // is saved as shots/tape-change-dark.png.
    const auto shoot = [&](const QString& name) {
      const QImage shot = f->tape().grab().toImage();
      QVERIFY(!shot.isNull());
      if (!folder.isEmpty()) shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    const QPalette palettes[] = {fusionPalette(), darkPalette()};
    const QString names[] = {QStringLiteral("light"), QStringLiteral("dark")};
    // The index runs over both arrays together, so palettes and names must keep the same length
    // and order.
    for (int i = 0; i < 2; ++i) {
      f->tape().setPalette(palettes[i]);
      // The line is selected again in each round so that the change under each palette starts on
      // the same line. The acEqual at the end of a round closes the change before the next palette
      // is set.
      f->controller().selectLines(1, 1);
      shoot(QStringLiteral("tape-") + names[i]);
      run({ActionId::acTpNum});
      shoot(QStringLiteral("tape-change-") + names[i]);
      run({ActionId::acEqual});
    }
  }
};

// QTEST_MAIN creates the application object and runs the private slots in order. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
