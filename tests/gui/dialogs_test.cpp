#include <QMessageBox>
#include <QTest>

#include "scripteddialogs.h"
#include "ui/dialogs/dialogport.h"

// The dialog layer and the test doubles the other widget tests rely on.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void errorTextEndsInAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full stop added") << QStringLiteral("Not a valid Numarill tape file")
                                     << QStringLiteral("Not a valid Numarill tape file.");
    QTest::newRow("full stop kept")
        << QStringLiteral("Unable to write to /x.") << QStringLiteral("Unable to write to /x.");
    QTest::newRow("empty message") << QString() << QStringLiteral(".");
  }
  void errorTextEndsInAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(errorText(message), expected);
  }

  void scriptedAnswersComeInOrder() {
    ScriptedDialogs scripted;
    scripted.answerFile(QStringLiteral("/a.tape"));
    scripted.cancelFile();
    const auto first =
        dialogs().openFile(nullptr, {QStringLiteral("Open saved tape"), {}, {}, {}, {}});
    QVERIFY(first.accepted);
    QCOMPARE(first.path, QStringLiteral("/a.tape"));
    QVERIFY(!dialogs().saveFile(nullptr, {QStringLiteral("Save tape"), {}, {}, {}, {}}).accepted);
    QVERIFY(scripted.unexpected.isEmpty());
    showError(nullptr, QStringLiteral("Wrong version Numarill tape file"));
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].kind, MessageKind::Error);
    QCOMPARE(scripted.messages[0].text, QStringLiteral("Wrong version Numarill tape file."));
  }

  void unansweredDialogIsReportedNotShown() {
    ScriptedDialogs scripted;
    QVERIFY(!dialogs().font(nullptr, QFont()).accepted);
    QCOMPARE(scripted.unexpected, QStringList{QStringLiteral("font dialog")});
  }

  void watchdogClosesAModalWindowOutsideTheLayer() {
    ModalWatchdog watchdog;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Stray box"), QStringLiteral("text"));
    box.exec();  // returns because the watchdog rejects it
    QCOMPARE(watchdog.seen, QStringList{QStringLiteral("Stray box")});
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
