// SPDX-License-Identifier: GPL-3.0-or-later
#include <QListView>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "guifixture.h"
#include "settings/inifile.h"
#include "ui/desktop/windowplacement.h"

// Settings read when the windows are created and written when they are
// destroyed, window placement and the tape font; each test on a fresh folder.
class SettingsTest : public ProgramTest {
  Q_OBJECT

 public:
  // Windows::CreatedByTest leaves the windows uncreated until a test calls f->create(), so a test
  // can first write an ini file for the start to read.
  SettingsTest() : ProgramTest(Windows::CreatedByTest) {}

 private:
  // Builds a new IniFile from the fixture's path on each call, so a read after f->destroy() sees
  // what the exit wrote.
  IniFile ini() { return IniFile(f->iniPath().toStdString()); }
  int readInt(const char* section, const char* key) {
    // -12345 is the fallback for a missing key, so comparing with it checks that the key was not
    // written at all.
    return ini().readInteger(section, key, -12345);
  }

 private slots:
  // With no ini file the main window is centred in its screen's available area. For example, an
  // available width of 1920 at left 0 and a frame width of 340 give a left edge of (1920 - 340) /
  // 2 = 790. The tape window then starts at 790 + 340 = 1130, at the main window's top.
  void aFirstRunUsesTheDefaults() {
    f->create();
    const QRect available = f->main().screen()->availableGeometry();
    const QRect frame = f->main().frameGeometry();
    QCOMPARE(frame.left(), (available.width() - frame.width()) / 2 + available.left());
    QCOMPARE(frame.top(), (available.height() - frame.height()) / 2 + available.top());
    QCOMPARE(f->tape().frameGeometry().left(), frame.left() + frame.width());
    QCOMPARE(f->tape().frameGeometry().top(), frame.top());
    // The least width, which shows every toolbar button up to New tape, the last.
    QCOMPARE(
        f->tape().frameGeometry().width(),
        f->tape().toolBar()->findChild<QToolButton*>(QStringLiteral("tbNew"))->geometry().right() +
            1 + 25);
    QVERIFY(f->tape().isVisible());
    QVERIFY(f->action(ActionId::acVuVisible)->isChecked());
    QVERIFY(f->action(ActionId::acVuFloat)->isChecked());
    QCOMPARE(f->action(ActionId::acConvert)->statusTip(), QStringLiteral("length: feet to inches"));
    // The open dialog starts in the fixture's folder when no TapeFolder was read.
    QCOMPARE(QString::fromStdString(f->controller().dialogs().openFolder), f->folder());
  }

  // The frames are taken before destroy, because the placement written at exit must match the
  // windows as they last were.
  void everySettingIsWrittenAtExit() {
    f->create();
    const QRect frame = f->main().frameGeometry();
    const QRect tapeFrame = f->tape().frameGeometry();
    f->destroy();
    QCOMPARE(readInt("Settings", "TapeVisible"), 1);
    QCOMPARE(readInt("Settings", "FixFloat"), 0);
    QCOMPARE(readInt("Settings", "PasteAddWhere"), 0);
    QCOMPARE(readInt("Settings", "PasteAddWhat"), 0);
    QCOMPARE(QString::fromStdString(ini().readString("Settings", "TapeFolder", "")), f->folder());
    QCOMPARE(ini().readString("Conversion", "Category", ""), std::string("length"));
    QCOMPARE(readInt("Conversion", "Operator"), 11);
    QCOMPARE(readInt("MainForm Settings", "Left"), frame.left());
    QCOMPARE(readInt("MainForm Settings", "Top"), frame.top());
    QCOMPARE(readInt("MainForm Settings", "Right"), -12345);  // the main window has no size
    QCOMPARE(readInt("MainForm Settings", "MinX"), -1);
    QCOMPARE(readInt("MainForm Settings", "MaxY"), -1);
    QCOMPARE(readInt("MainForm Settings", "ShowCmd"), 1);
    QCOMPARE(readInt("MainForm Settings", "flags"), 0);
    QCOMPARE(readInt("TapeForm Settings", "Left"), tapeFrame.left());
    // The tape's placement is stored as edges, not a size: Right is left plus width. For example,
    // a left of 1130 and a width of 200 store Right=1330.
    QCOMPARE(readInt("TapeForm Settings", "Right"), tapeFrame.left() + tapeFrame.width());
    QCOMPARE(readInt("TapeForm Settings", "Bottom"), tapeFrame.top() + tapeFrame.height());
    QCOMPARE(ini().readString("Tape Settings", "Font name", ""), std::string("MS Sans Serif"));
    QCOMPARE(readInt("Tape Settings", "Font Size"), 8);
  }

  void settingsAreReadAtStart() {
    // FixFloat is given in hex here (0x2) and selects three decimals; after exit it reads back as
    // the plain integer 2.
    f->writeIni(
        "[Settings]\nTapeVisible=0\nFixFloat=0x2\nPasteAddWhere=5\nPasteAddWhat=3\n"
        "[Conversion]\nCategory=mass\nFrom=pounds\nTo=kilograms\nFactor=0.45\nSpecial=0\n"
        "Operator=11\n");
    f->create();
    QVERIFY(f->action(ActionId::acVu3Dec)->isChecked());
    QVERIFY(!f->tape().isVisible());
    QVERIFY(!f->action(ActionId::acVuVisible)->isChecked());
    QCOMPARE(f->controller().pasteOptions().where, PasteAddWhere::Nothing);
    QCOMPARE(f->controller().pasteOptions().what, PasteAddWhat::Divide);
    QCOMPARE(f->action(ActionId::acConvert)->statusTip(),
             QStringLiteral("mass: pounds to kilograms"));
    f->destroy();
    QCOMPARE(readInt("Settings", "TapeVisible"), 0);
    QCOMPARE(readInt("Settings", "FixFloat"), 2);
  }

  // The main window's Right and Bottom are ignored, since its central widget keeps the fixed 326 x
  // 292 size, and ShowCmd=2 does not leave it minimized. The tape's edges become a rectangle: 600
  // - 400 = 200 wide and 500 - 50 = 450 high.
  void placementIsRestored() {
    f->writeIni(
        "[MainForm Settings]\nLeft=30\nTop=40\nRight=9999\nBottom=9999\nShowCmd=2\n"
        "[TapeForm Settings]\nLeft=400\nTop=50\nRight=600\nBottom=500\n");
    f->create();
    QCOMPARE(f->main().frameGeometry().topLeft(), QPoint(30, 40));
    QCOMPARE(f->main().centralWidget()->size(), QSize(326, 292));
    QVERIFY(!f->main().isMinimized());
    QCOMPARE(f->tape().frameGeometry(), QRect(400, 50, 200, 450));
  }

  // A tape placed far off every screen is moved into the available area of its screen. Its size
  // from the edges is kept: 5200 - 5000 = 200 by -2600 - (-3000) = 400.
  void aWindowOffEveryScreenComesBack() {
    f->writeIni("[TapeForm Settings]\nLeft=5000\nTop=-3000\nRight=5200\nBottom=-2600\n");
    f->create();
    const QRect available = f->tape().screen()->availableGeometry();
    QVERIFY(available.contains(f->tape().frameGeometry()));
    QCOMPARE(f->tape().frameGeometry().size(), QSize(200, 400));
  }

  // A section with no keys gives the same default as a first run: the tape sits right of the main
  // window, top aligned.
  void anEmptyTapeSectionCountsAsAbsent() {
    f->writeIni("[TapeForm Settings]\n");
    f->create();
    const QRect frame = f->main().frameGeometry();
    QCOMPARE(f->tape().frameGeometry().topLeft(),
             QPoint(frame.left() + frame.width(), frame.top()));
  }

  // A font read at start is written back unchanged at exit.
  void theTapeFontIsReadAndWritten() {
    f->writeIni("[Tape Settings]\nFont name=DejaVu Sans\nFont Size=12\n");
    f->create();
    QCOMPARE(f->tape().list()->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(f->tape().list()->font().pointSize(), 12);
    f->destroy();
    QCOMPARE(ini().readString("Tape Settings", "Font name", ""), std::string("DejaVu Sans"));
    QCOMPARE(readInt("Tape Settings", "Font Size"), 12);
  }

  // A chosen font keeps its family, but its size is clamped: 20 becomes 16 and, below, 5 becomes
  // 8. Bold, italic and underline are dropped. The answered font dialog is asked exactly once per
  // acVuFont.
  void aChosenFontIsClampedAndPlain() {
    f->create();
    QFont chosen(QStringLiteral("DejaVu Sans"), 20);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    f->dialogs.answerFont(chosen);
    f->main().runAction(ActionId::acVuFont);
    const QFont applied = f->tape().list()->font();
    QCOMPARE(applied.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(applied.pointSize(), 16);
    QVERIFY(!applied.bold());
    QVERIFY(!applied.italic());
    QVERIFY(!applied.underline());
    QCOMPARE(f->dialogs.fontDialogs.size(), 1);
    f->dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans"), 5));
    f->main().runAction(ActionId::acVuFont);
    QCOMPARE(f->tape().list()->font().pointSize(), 8);
    // acTpDefFont goes back to the default tape font, MS Sans Serif at 8 points.
    f->main().runAction(ActionId::acTpDefFont);
    QCOMPARE(f->tape().list()->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f->tape().list()->font().pointSize(), 8);
  }

  // The two actions put a line on the tape so that row 0 exists to measure. Its height is the
  // font's bounding height for "Ay" plus 3.
  void theLineHeightFollowsTheFont() {
    f->writeIni("[Tape Settings]\nFont name=DejaVu Sans\nFont Size=14\n");
    f->create();
    f->main().runAction(ActionId::acDig01);
    f->main().runAction(ActionId::acBpAdd);
    const QFontMetrics metrics(f->tape().list()->font());
    QCOMPARE(f->tape().list()->sizeHintForRow(0),
             metrics.boundingRect(QStringLiteral("Ay")).height() + 3);
  }
};

// QTEST_MAIN builds the application and runs each private slot as a separate test.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
