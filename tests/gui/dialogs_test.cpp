// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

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
    // A null message still gets the full stop, so errorText returns "." and never an empty string.
    QTest::newRow("empty message") << QString() << QStringLiteral(".");
  }
  void errorTextEndsInAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(errorText(message), expected);
  }

  // Scripted answers are used up in the order they were queued, whatever the kind of file dialog.
  // Here the open dialog takes "/a.tape" and the save dialog after it takes the cancel.
  void scriptedAnswersComeInOrder() {
    ScriptedDialogs scripted;
    scripted.answerFile(QStringLiteral("/a.tape"));
    scripted.cancelFile();
    // The request is brace-initialised: a title followed by four empty fields.
    const auto first =
        dialogs().openFile(nullptr, {QStringLiteral("Open saved tape"), {}, {}, {}, {}});
    QVERIFY(first.accepted);
    QCOMPARE(first.path, QStringLiteral("/a.tape"));
    QVERIFY(!dialogs().saveFile(nullptr, {QStringLiteral("Save tape"), {}, {}, {}, {}}).accepted);
    // Both queued answers were used, so neither dialog counts as unexpected.
    QVERIFY(scripted.unexpected.isEmpty());
    // The error goes through the scripted layer too. It is recorded with the full stop that
    // errorText adds, as the following comparison shows.
    showError(nullptr, QStringLiteral("Wrong version Numarill tape file"));
    QCOMPARE(scripted.messages.size(), 1);
    QCOMPARE(scripted.messages[0].kind, MessageKind::Error);
    QCOMPARE(scripted.messages[0].text, QStringLiteral("Wrong version Numarill tape file."));
  }

  // With no answer queued, the font dialog is not shown. It returns not accepted, and its name is
  // appended to `unexpected`.
  void unansweredDialogIsReportedNotShown() {
    ScriptedDialogs scripted;
    QVERIFY(!dialogs().font(nullptr, QFont()).accepted);
    QCOMPARE(scripted.unexpected, QStringList{QStringLiteral("font dialog")});
  }

  // The tape font dialog, the system's (no port installed), closed by `close`
  // once it is up; the stored family is one the system lacks.
  static FontChoice fontDialogClosedBy(const std::function<void(QDialog&)>& close) {
    // The zero-delay timer fires only once the modal dialog's own event loop is running, because
    // dialogs().font blocks until the dialog closes. QTRY_VERIFY keeps polling until the modal
    // widget is a QDialog.
    QTimer::singleShot(0, [close] {
      QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
      close(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
    });
    QFont stored(QStringLiteral("MS Sans Serif"));
    stored.setPointSize(10);
    return dialogs().font(nullptr, stored);
  }

  // There are two ways to accept: the OK button, or Return typed into the family combo box.
  void theFontDialogsEnterAndOkKeepTheStoredFamily_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("OK") << false;
    QTest::newRow("Enter in the family box") << true;
  }
  void theFontDialogsEnterAndOkKeepTheStoredFamily() {
    QFETCH(bool, enter);
    const FontChoice choice = fontDialogClosedBy([enter](QDialog& dialog) {
      if (enter) {
        // The box shows the family that stands in for the missing one; Enter
        // there chooses what it shows (as the text typed again does here).
        auto* family = dialog.findChild<QFontComboBox*>(QStringLiteral("cbFontFamily"));
        QLineEdit* edit = family->lineEdit();
        const QString shown = edit->text();
        QVERIFY(shown != QStringLiteral("MS Sans Serif"));
        edit->setFocus();
        edit->selectAll();
        // Selecting all and retyping the shown substitute makes the combo box commit to it, which
        // the check two lines down confirms.
        QTest::keyClicks(edit, shown);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(family->currentFont().family(), shown);
        // Return in the combo box may already have accepted the dialog. Only if the dialog is
        // still up is a second Return sent to the dialog itself.
        if (dialog.isVisible()) QTest::keyClick(&dialog, Qt::Key_Return);
      } else {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      }
    });
    // The combo box showed, and even committed to, another family, yet the choice keeps the stored
    // family and point size and reports no family as picked.
    QVERIFY(choice.accepted);
    QVERIFY(!choice.familyPicked);
    QCOMPARE(choice.font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(choice.font.pointSize(), 10);
  }

  void watchdogClosesAModalWindowOutsideTheLayer() {
    ModalWatchdog watchdog;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Stray box"), QStringLiteral("text"));
    box.exec();  // returns because the watchdog rejects it
    // The watchdog records the title of each modal window it closes.
    QCOMPARE(watchdog.seen, QStringList{QStringLiteral("Stray box")});
  }
};

// QTEST_MAIN builds the QApplication and runs the private slots in order. The moc include is
// needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
