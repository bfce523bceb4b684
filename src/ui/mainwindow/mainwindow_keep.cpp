// SPDX-License-Identifier: GPL-3.0-or-later
// Keep tape between sessions: the main window drives the core's tape keeper. It
// opens the kept tape at the first activation, lets the keeper look after every
// command and key, wakes it with a timer when a write waits, and has the tape
// written at exit. Messages of the keeper are shown once the current command
// has finished.
#include <QTimer>

#include "settings/inifile.h"
#include "ui/dialogs/dialogport.h"
#include "ui/mainwindow/mainwindow.h"

void TMainForm::openKeptTape() {
  if (const std::optional<std::string> message = m_keeper.openAtStart())
    showError(this, QString::fromStdString(*message));
  showKeeperNotice();
}

void TMainForm::showKeeperNotice() {
  if (const std::optional<std::string> notice = m_keeper.takeNotice())
    showHint(QString::fromStdString(*notice) + QLatin1Char('.'));
}

void TMainForm::followTapeKeeper() {
  const TapeKeeper::Step step = m_keeper.update();
  if (step.updateAfter) {
    m_keepTimer->start(int(std::min<long long>(step.updateAfter->count(), 60'000)));
  } else {
    m_keepTimer->stop();
  }
  showKeeperNotice();
  if (step.message) {
    // Not inside the command that led here: a message box would run a nested
    // event loop in the middle of it.
    QTimer::singleShot(
        0, this, [this, text = QString::fromStdString(*step.message)] { showError(this, text); });
  }
}

void TMainForm::keepTapeChanged(bool keepTape) {
  IniFile ini(m_paths.iniFile);
  writeKeepTapeSetting(ini, keepTape);
}

void TMainForm::keepTapeAtExit() {
  m_keepTimer->stop();
  if (const std::optional<std::string> message = m_keeper.atExit())
    showError(nullptr, QString::fromStdString(*message));
}
