// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/pdfexport.h"

#include <QFile>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>

#include "app/controller.h"
#include "app/programsettings.h"
#include "base/numarillerror.h"
#include "base/programpath.h"
#include "settings/inifile.h"
#include "settings/inipath.h"
#include "settings/numarillsettings.h"
#include "tape/clipboardport.h"
#include "ui/desktop/printing.h"
#include "ui/fonts.h"

namespace {

// The export opens no window and needs no runtime folder; Qt's warning that
// XDG_RUNTIME_DIR is not set (as under cron or ssh) would only alarm a script.
QtMessageHandler g_qtHandler = nullptr;
void withoutRuntimeDirWarning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (g_qtHandler) g_qtHandler(type, context, message);
}

}  // namespace

int runExportPdf(const std::vector<std::string>& arguments, char* programName) {
  if (arguments.size() != 2) {
    std::fprintf(stderr, "Usage: numarill --export-pdf TAPEFILE OUT.pdf\n");
    return 2;
  }
  // No window is opened: the offscreen platform serves where there is no
  // display as well as where there is one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_qtHandler = qInstallMessageHandler(withoutRuntimeDirWarning);
  int qtArgc = 1;
  char* qtArgv[] = {programName, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  substituteFonts();
  std::setlocale(LC_ALL, "");

  const std::string& tapeFile = arguments[0];
  const std::string& pdfFile = arguments[1];
  try {
    NullView view;
    MemoryClipboard clipboard;
    Controller controller(view, clipboard);
    controller.setRegionalSettings(RegionalSettings::fromCurrentLocale());
    // The settings as the program reads them at its start: the display format
    // and the tape font.
    const StartSettings settings =
        loadStartSettings(IniFile(IniPath()), programFolder(), controller);
    controller.LoadTape(tapeFile);
    writePrintoutPdf(pdfFile,
                     makePrintout(controller.tape(), controller.engine(), PrintRange::WholeTape,
                                  tapeFile, tapeFontOf(settings.tapeFont)));
  } catch (const NumarillError& error) {
    std::fprintf(stderr, "numarill: %s\n", error.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "numarill: Not enough memory\n");
    return 1;
  }
  return 0;
}
