// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window of the main window's size with as many buttons, a
// menu bar and a status bar: the yardstick of the start-up measurement in
// bench/startup_xvfb.py.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  for (const char* title : {"&File", "&Edit", "&Options", "&Tape", "&Help"})
    window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  auto* surface = new QWidget(&window);
  surface->setFixedSize(326, 292);
  auto* display = new QLabel(QStringLiteral("0"), surface);
  display->setGeometry(8, 8, 309, 30);
  for (int i = 0; i < 31; ++i) {
    auto* button = new QPushButton(QString::number(i), surface);
    button->setGeometry(8 + (i % 6) * 52, 50 + (i / 6) * 34, 37, 29);
  }
  window.setCentralWidget(surface);
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.show();
  return QApplication::exec();
}
