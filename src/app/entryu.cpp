#include "app/entryu.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

#include "app/platformu.h"
#include "settings/inipath.h"

int runNumarill(int argc, char** argv) {
  // The settings file is fixed before any window exists.
  IniPath();
  selectPlatform();
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(numarill);
  QApplication::setApplicationName(QStringLiteral("numarill"));
  QApplication::setApplicationDisplayName(QStringLiteral("Numarill"));
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/images/numarill-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Numarill"));
  window.show();
  return QApplication::exec();
}
