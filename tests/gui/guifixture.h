// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFile>
#include <QObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <memory>

#include "scripteddialogs.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/programentry.h"
#include "ui/tapewindow/tapewindow.h"

// Both windows of the program over a fresh folder of their own: the settings
// file and a copy of the conversion data live in a temporary directory, every
// dialog is answered by ScriptedDialogs, and a stray modal window is closed by
// the watchdog.
class ProgramFixture {
 public:
  // The C locale and the program's pictures, once per test program.
  static void initTestCase() {
    std::setlocale(LC_ALL, "C");
    initNumarillResources();
    QApplication::setApplicationName(QStringLiteral("numarill"));
  }

  ProgramFixture() {
    QFile::copy(QStringLiteral(NUMARILL_CONVERT_DATA),
                m_dir.filePath(QStringLiteral("convert.dat")));
  }
  ~ProgramFixture() { destroy(); }

  QString iniPath() const { return m_dir.filePath(QStringLiteral("numarill.INI")); }
  QString folder() const { return m_dir.path(); }
  QString filePath(const QString& name) const { return m_dir.filePath(name); }

  void writeIni(const QByteArray& text) {
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
  QByteArray readIni() const {
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Creates both windows as the program entry does, shows the main window and
  // waits for the first activation.
  void create(const QString& tapeFile = QString()) {
    const ProgramPaths paths{iniPath().toStdString(), folder().toStdString(), keptTape};
    m_main = std::make_unique<TMainForm>(paths, QFile::encodeName(tapeFile).toStdString());
    // The main window is shown first, and framed, before the tape window is
    // made, which takes its first place from the main window's frame.
    m_main->show();
    QApplication::processEvents();
    m_tape = new TTapeForm(*m_main);
    m_main->attachTapeForm(m_tape);
    QTRY_VERIFY(m_main->firstActivationDone());
    QApplication::processEvents();
    // Keys are typed into the main window unless a test activates the tape window.
    activate(m_main.get());
  }
  static void activate(QWidget* window) {
    // (isActiveWindow() is true for a tool window whenever its parent is
    // active: wait for the application's own active window instead.)
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
  }
  // Destroys both windows, which writes their settings.
  void destroy() {
    m_main.reset();
    m_tape = nullptr;
  }

  TMainForm& main() { return *m_main; }
  TTapeForm& tape() { return *m_tape; }
  Controller& controller() { return m_main->controller(); }
  QAction* action(ActionId id) { return m_main->action(id); }
  QPushButton* button(const char* name) {
    return m_main->findChild<QPushButton*>(QLatin1String(name));
  }

  // Every dialog was one the test expected, and no modal window came up
  // outside the dialog layer.
  void expectNoStrayDialogs() {
    QCOMPARE(dialogs.unexpected, QStringList());
    QCOMPARE(watchdog.seen, QStringList());
  }

  ScriptedDialogs dialogs;
  ModalWatchdog watchdog;
  // Where the windows keep the tape between sessions; empty: nowhere.
  std::filesystem::path keptTape;

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<TMainForm> m_main;
  TTapeForm* m_tape = nullptr;
};

// The set-up and clean-up shared by the test classes on the program's windows:
// the C locale and the program's pictures once, a new ProgramFixture `f` for
// every test (with both windows created, unless the class creates them in each
// test itself), and after every test the check that no dialog came up
// unasked. A test may reset `f` or replace it.
class ProgramTest : public QObject {
  Q_OBJECT

 protected:
  enum class Windows {
    Created,        // init() creates both windows
    CreatedByTest,  // each test writes what it needs first and calls f->create()
  };
  explicit ProgramTest(Windows windows = Windows::Created) : m_windows(windows) {}

  // With every new fixture, before its windows are created.
  virtual void prepare(ProgramFixture&) {}
  // After every test, before the fixture is checked and destroyed.
  virtual void finish() {}

  std::unique_ptr<ProgramFixture> f;

 private slots:
  void initTestCase();
  void init();
  void cleanup();

 private:
  Windows m_windows;
};
