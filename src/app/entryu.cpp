#include "app/entryu.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <clocale>

#include "app/exportpdfu.h"
#include "app/mainu.h"
#include "app/platformu.h"
#include "settings/inipath.h"
#include "tape/tapeu.h"

void substituteFonts() {
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

namespace {

QIcon applicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/images/numarill-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace

void initNumarillResources() { Q_INIT_RESOURCE(numarill); }

int runNumarill(int argc, char** argv) {
  if (isExportPdfCommand(argc, argv)) return runExportPdf(argc, argv);
  // The settings file is fixed before any window exists.
  IniPath();
  selectPlatform();
  QApplication app(argc, argv);
  initNumarillResources();
  QApplication::setApplicationName(QStringLiteral("numarill"));
  // No application display name: on X11 Qt would append it to every caption
  // that does not end in it ("Paste options — Numarill"), and the captions are
  // the windows' own.
  // The installed desktop entry (resources/desktop), for the window system.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrin.Numarill"));
  QApplication::setWindowIcon(applicationIcon());
  substituteFonts();
  // Number texts follow the user's regional settings, which the main window
  // reads from the C library's locale.
  std::setlocale(LC_ALL, "");

  const QStringList arguments = QApplication::arguments();
  TMainForm mainForm(ProgramPaths::current(), arguments.size() > 1 ? arguments.at(1) : QString());
  // The main window goes on the screen at once, showing "Loading
  // conversions..."; the tape window follows, then the first activation runs
  // in the event loop with both windows there.
  mainForm.show();
  QApplication::processEvents();
  auto* tapeForm = new TTapeForm(&mainForm);
  mainForm.attachTapeForm(tapeForm);
  mainForm.activateWindow();
  return QApplication::exec();
}
