// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include "guifixture.h"
#include "tape/tapefile.h"
#include "ui/tapewindow/tapemodel.h"

// Keep tape between sessions through the windows: the option's menu item and
// setting, the kept tape reopening at the next start before a tape named on the
// command line, a damaged kept file, the write after a pause and the option
// turned off.
class KeepTapeTest : public ProgramTest {
  Q_OBJECT

 public:
  // Each test writes its settings or kept file first and then calls f->create() itself.
  KeepTapeTest() : ProgramTest(Windows::CreatedByTest) {}

 private:
  QString kept() const { return QString::fromStdString(f->keptTape.string()); }

  // A missing file reads as an empty array, the same as an empty file.
  QByteArray keptBytes() const {
    QFile file(kept());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Triggers each action in the order given, as its menu item or key would.
  void type(std::initializer_list<ActionId> ids) {
    for (ActionId id : ids) f->action(id)->trigger();
  }
  // The display text of each tape row, top to bottom.
  QStringList tapeRows() {
    QStringList rows;
    for (int i = 0; i < f->tape().model()->rowCount(); ++i)
      rows.append(f->tape().model()->index(i).data().toString());
    return rows;
  }

  // The kept tape goes under the fixture's own temporary folder, in a state/numarill subfolder
  // that does not exist yet. The path is set on every new fixture before its windows are created.
  void prepare(ProgramFixture& fixture) override {
    fixture.keptTape =
        (fixture.folder() + QStringLiteral("/state/numarill/current.tape")).toStdString();
  }

 private slots:
  void keptTapeReopensAtTheNextStart() {
    f->create();
    QAction* keep = f->action(ActionId::acOptKeepTape);
    QCOMPARE(keep->text(), QStringLiteral("&Keep tape between sessions"));
    QVERIFY(keep->isCheckable());
    // On at first: a first start, without a settings file, keeps the tape.
    QVERIFY(keep->isChecked());
    // Typing 1 2 + 3 = 7 × leaves 7 on the display, which the second start must restore.
    type({ActionId::acDig01, ActionId::acDig02, ActionId::acBpAdd, ActionId::acDig03,
          ActionId::acEqual, ActionId::acDig07, ActionId::acBpMul});
    const QStringList rows = tapeRows();
    const std::vector<TCalcEvent> log = f->controller().EventLog();
    // Destroying the windows writes both the settings and the kept tape. The kept file must equal
    // encodeTapeFile of the log captured before closing.
    f->destroy();
    QVERIFY(f->readIni().contains("KeepTape=1"));
    QCOMPARE(keptBytes(), QByteArray::fromStdString(encodeTapeFile(log)));

    // The second start rebuilds the same rows, log and display from the kept file, without any
    // message.
    f->create();
    QVERIFY(f->action(ActionId::acOptKeepTape)->isChecked());
    QCOMPARE(tapeRows(), rows);
    QCOMPARE(f->controller().EventLog(), log);
    QCOMPARE(f->main().display()->text(), QStringLiteral("7"));
    QCOMPARE(f->dialogs.messages.size(), 0);
    // Fully editable: the first line's number can be changed.
    f->controller().selectLines(0, 0);
    // Action states are recalculated after the selection changes, before acTpNum's enabled state
    // is checked.
    f->main().updateActionStates();
    QVERIFY(f->action(ActionId::acTpNum)->isEnabled());
  }

  // The kept file holds one log and the file named on the command line another. The named tape is
  // opened, and on close it replaces the kept file's contents.
  void commandLineTapeReplacesTheKeptOne() {
    f->writeIni("[Settings]\nKeepTape=1\n");
    QVERIFY(QDir().mkpath(QFileInfo(kept()).path()));
    QFile keptFile(kept());
    QVERIFY(keptFile.open(QIODevice::WriteOnly));
    keptFile.write(QByteArray::fromStdString(encodeTapeFile(std::vector<TCalcEvent>{9, 13})));
    keptFile.close();
    QFile named(f->filePath(QStringLiteral("named.tape")));
    QVERIFY(named.open(QIODevice::WriteOnly));
    named.write(QByteArray::fromStdString(encodeTapeFile(std::vector<TCalcEvent>{6, 11, 7, 40})));
    named.close();

    f->create(named.fileName());
    QCOMPARE(f->controller().EventLog(), (std::vector<TCalcEvent>{6, 11, 7, 40}));
    f->destroy();
    QCOMPARE(keptBytes(),
             QByteArray::fromStdString(encodeTapeFile(std::vector<TCalcEvent>{6, 11, 7, 40})));
  }

  // Bytes that do not decode as a tape are renamed to the kept path plus ".bad", unchanged. One
  // error is reported, naming that path and ending in the reader's own reason. The original file
  // is gone and the tape starts empty.
  void damagedKeptFileIsMovedAsideWithAMessage() {
    f->writeIni("[Settings]\nKeepTape=1\n");
    QVERIFY(QDir().mkpath(QFileInfo(kept()).path()));
    QFile keptFile(kept());
    QVERIFY(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("not a tape");
    keptFile.close();

    f->create();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages.first().kind, MessageKind::Error);
    QCOMPARE(f->dialogs.messages.first().text,
             QStringLiteral("The tape kept from the last session could not be opened, so it was "
                            "moved aside as \"%1.bad\". Not a valid Numarill tape file.")
                 .arg(kept()));
    QFile bad(kept() + QStringLiteral(".bad"));
    QVERIFY(bad.open(QIODevice::ReadOnly));
    QCOMPARE(bad.readAll(), QByteArray("not a tape"));
    QVERIFY(!QFileInfo::exists(kept()));
    QCOMPARE(f->controller().tape().count(), 0);
  }

  // Two keys leave nothing on disk yet, only a pending write. QTRY polls for up to ten seconds
  // until the pending write has been done, after which the file holds the log of 4 and +.
  void changeIsWrittenAfterAPause() {
    f->writeIni("[Settings]\nKeepTape=1\n");
    f->create();
    type({ActionId::acDig04, ActionId::acBpAdd});
    QVERIFY(!QFileInfo::exists(kept()));
    QVERIFY(f->main().tapeKeeper().writePending());
    // The window's timer brings the keeper back once two seconds have passed.
    QTRY_VERIFY_WITH_TIMEOUT(!f->main().tapeKeeper().writePending(), 10000);
    QCOMPARE(keptBytes(),
             QByteArray::fromStdString(encodeTapeFile(std::vector<TCalcEvent>{4, 13})));
  }

  // Unchecking the option deletes the kept file at once. Closing does not write it back, and the
  // settings record KeepTape=0.
  void turningTheOptionOffDeletesTheKeptFile() {
    f->writeIni("[Settings]\nKeepTape=1\n");
    f->create();
    type({ActionId::acDig08, ActionId::acBpSub});
    f->destroy();
    QVERIFY(QFileInfo::exists(kept()));
    f->create();
    f->action(ActionId::acOptKeepTape)->trigger();
    QVERIFY(!f->action(ActionId::acOptKeepTape)->isChecked());
    QVERIFY(!QFileInfo::exists(kept()));
    f->destroy();
    QVERIFY(!QFileInfo::exists(kept()));
    QVERIFY(f->readIni().contains("KeepTape=0"));

    // Off, the next start opens an empty tape.
    f->create();
    QCOMPARE(f->controller().tape().count(), 0);
  }

  // A second fixture has its own folder and settings but shares the first one's kept path while
  // the first is still running. It opens no tape, says so in its status bar rather than in a
  // dialog, and leaves the kept file to the first.
  void secondProgramSaysInItsStatusBarThatItKeepsNoTape() {
    f->writeIni("[Settings]\nKeepTape=1\n");
    f->create();
    type({ActionId::acDig01, ActionId::acBpAdd});
    ProgramFixture second;
    second.keptTape = f->keptTape;
    second.writeIni("[Settings]\nKeepTape=1\n");
    second.create();
    QCOMPARE(second.controller().tape().count(), 0);
    auto* field = second.main().findChild<QLabel*>(QStringLiteral("sbMainField"));
    QVERIFY(field);
    QCOMPARE(field->text(),
             QStringLiteral("Another running Numarill keeps the tape between sessions: this one "
                            "keeps no tape."));
    QCOMPARE(second.dialogs.messages.size(), 0);
    // The second program is closed first. The kept file then holds the first program's 1 and +,
    // not the second's empty tape.
    second.destroy();
    f->destroy();
    QCOMPARE(keptBytes(),
             QByteArray::fromStdString(encodeTapeFile(std::vector<TCalcEvent>{1, 13})));
  }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order.
QTEST_MAIN(KeepTapeTest)
#include "keeptape_test.moc"
