// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMessageBox>
#include <QTest>
#include <csignal>

#include "guifixture.h"
#include "ui/desktop/closeonsignals.h"

// SIGTERM, SIGINT and SIGHUP close the program in the event loop, as Exit does.
class SignalsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ProgramFixture::initTestCase(); }

  void eachSignalRunsTheCloseInTheEventLoop() {
    int closes = 0;
    CloseOnSignals closeOnSignals([&closes] { ++closes; });
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      const int before = closes;
      QVERIFY(::raise(signal) == 0);
      // Nothing runs inside the handler: the close waits for the event loop.
      QCOMPARE(closes, before);
      QTRY_COMPARE(closes, before + 1);
    }
  }

  // A close from outside dismisses an open dialog, closes the main window and
  // saves the settings as Exit does.
  void aCloseFromOutsideEndsLikeExit() {
    ProgramFixture f;
    f.create();
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Numarill"),
                                QStringLiteral("open"), QMessageBox::Ok, &f.main());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
    f.main().closeFromOutside();
    QTRY_VERIFY(!f.main().isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    f.destroy();
    QVERIFY(f.readIni().contains("[MainForm Settings]"));
    f.watchdog.seen.clear();
  }
};

QTEST_MAIN(SignalsTest)
#include "signals_test.moc"
