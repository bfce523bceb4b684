// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programentry.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/platformchoice.h"
#include "app/programsettings.h"
#include "app/windowcommandline.h"
#include "settings/inifile.h"
#include "settings/inipath.h"
#include "ui/desktop/closeonsignals.h"
#include "ui/desktop/compositorsizes.h"
#include "ui/desktop/pdfexport.h"
#include "ui/desktop/windowplacement.h"
#include "ui/fonts.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

// The sizes of the program's icon a title bar shows, on screens of normal and
// of double density, and the larger ones window switchers and task bars may
// show. Qt reads every picture as it is added, and hands all of them to the X
// server whenever a window is made.
constexpr int kTitleBarIconSizes[] = {16, 32};
constexpr int kLargeIconSizes[] = {48, 64, 128, 256};

QIcon withIconSizes(QIcon icon, std::span<const int> sizes) {
  for (int size : sizes)
    icon.addFile(QStringLiteral(":/images/numarill-%1.png").arg(size), QSize(size, size));
  return icon;
}

// Whether Qt's Wayland platform plugin is installed where Qt looks for
// plugins (its own folder and QT_PLUGIN_PATH).
bool waylandPluginInstalled() {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
  folders += qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& folder : folders) {
    const QDir platforms(folder + QStringLiteral("/platforms"));
    if (!platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
      return true;
  }
  return false;
}

// The main window while the event loop runs, for saveOnLostDisplay.
std::atomic<TMainForm*> g_running = nullptr;

// Qt ends the program with exit(1) when the connection to the X server breaks
// (the server was killed, or a session ended without SIGTERM). The exit saves
// that need no display run then, as at a close: the kept tape and the settings.
// On Wayland Qt ends the program with _exit(1), which runs nothing, right after
// it warns that the connection broke: the warning runs the same saves
// (saveOnLostCompositor).
extern "C" void saveOnLostDisplay() {
  TMainForm* form = g_running.exchange(nullptr);
  if (!form) return;
  // A signal must not cut the saves short.
  std::signal(SIGTERM, SIG_IGN);
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
  form->saveWithoutDisplay();
}

QtMessageHandler g_qtMessages = nullptr;

// Qt's Wayland client warns "The Wayland connection broke. Did the Wayland
// compositor die?" (or that it "experienced a fatal error") and then ends the
// program with _exit(1): the warning is the last moment to save. The saves run
// on the main thread, which owns the tape and the settings; a warning from
// Qt's Wayland event thread asks the main thread and waits for it (the main
// thread, reading the broken connection itself, may come to the same warning
// and save there first).
void saveOnLostCompositor(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (g_qtMessages) g_qtMessages(type, context, message);
  QCoreApplication* app = QCoreApplication::instance();
  if (type != QtWarningMsg || !app || !message.startsWith(QLatin1String("The Wayland connection ")))
    return;
  if (QThread::currentThread() == app->thread()) {
    saveOnLostDisplay();
    return;
  }
  const auto done = std::make_shared<QSemaphore>();
  QMetaObject::invokeMethod(
      app,
      [done] {
        saveOnLostDisplay();
        done->release();
      },
      Qt::QueuedConnection);
  done->tryAcquire(1, 5000);
}

void print(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

void initNumarillResources() { Q_INIT_RESOURCE(numarill); }

int runNumarill(int argc, char** argv) {
  // The command line is read here, not by Qt: Qt gets the program name alone.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  const WindowCommandLine commandLine = parseWindowCommandLine(arguments);
  switch (commandLine.command) {
    case WindowCommand::Help:
      print(stdout, windowHelpText());
      return 0;
    case WindowCommand::Version:
      print(stdout, windowVersionText(NUMARILL_VERSION));
      return 0;
    case WindowCommand::Usage:
      print(stderr, "numarill: " + commandLine.error + "\n" + windowUsageText());
      return 2;
    case WindowCommand::ExportPdf:
      return runExportPdf(commandLine.exportArgs, argv[0]);
    case WindowCommand::Run:
      break;
  }

  // The settings file is fixed before any window exists; it names the
  // platform, which must be chosen before the application is made.
  const IniFile settingsFile{IniPath()};
  if (const auto unknown = unknownPlatformMessage(settingsFile)) print(stderr, *unknown + "\n");
  const PlatformChoice platform = choosePlatform(currentDisplayEnvironment(waylandPluginInstalled),
                                                 readPlatformSetting(settingsFile));
  if (platform.outcome != PlatformOutcome::Chosen) {
    print(stderr, std::string(platformFailureMessage(platform.outcome)) + "\n");
    return 1;
  }
  if (!platform.platform.empty()) qputenv("QT_QPA_PLATFORM", platform.platform.c_str());
  // A native window (the tape window's, made before it is shown) must not make
  // the main window's children native: on Wayland those become subsurfaces
  // that never get a buffer, and the display would stop repainting.
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  initNumarillResources();
  QApplication::setApplicationName(QStringLiteral("numarill"));
  // No application display name: on X11 Qt would append it to every caption
  // that does not end in it ("Paste options — Numarill"), and the captions are
  // the windows' own.
  // The installed desktop entry (resources/desktop), for the window system.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrin.Numarill"));
  // The first frame needs only the title bar's sizes; the rest follow once the
  // program is up.
  QApplication::setWindowIcon(withIconSizes(QIcon(), kTitleBarIconSizes));
  substituteFonts();
  // On Wayland every window can meet a maximize (compositorsizes.h).
  CompositorSizes::install(&app);
  // Number texts follow the user's regional settings, which the main window
  // reads from the C library's locale.
  std::setlocale(LC_ALL, "");

  TMainForm mainForm(ProgramPaths::current(), commandLine.tapeFile);
  QObject::connect(&mainForm, &TMainForm::firstActivationFinished, &app, [] {
    QApplication::setWindowIcon(withIconSizes(QApplication::windowIcon(), kLargeIconSizes));
  });
  // A signal to end closes the main window as Exit does, in the event loop.
  CloseOnSignals closeOnSignals([&mainForm] { mainForm.closeFromOutside(); });
  // The main window goes on the screen at once, showing "Loading
  // conversions..."; the tape window follows, then the first activation runs
  // in the event loop with both windows there. A Wayland compositor gives the
  // keyboard to the window mapped last and lets no program take it back: there
  // the tape window comes first, so that the main window is the active one.
  TTapeForm* tapeForm = nullptr;
  if (!platformPlacesWindows()) {
    tapeForm = new TTapeForm(mainForm);
    // Its toolbar shows the actions' states from its first frame on.
    mainForm.updateActionStates();
  }
  mainForm.show();
  QApplication::processEvents();
  if (!tapeForm) tapeForm = new TTapeForm(mainForm);
  mainForm.attachTapeForm(tapeForm);
  mainForm.activateWindow();
  g_running = &mainForm;
  std::atexit(saveOnLostDisplay);
  g_qtMessages = qInstallMessageHandler(saveOnLostCompositor);
  const int status = QApplication::exec();
  g_running = nullptr;
  return status;
}
