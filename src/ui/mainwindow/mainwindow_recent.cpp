// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Recent: the tapes opened or saved last. The list and its rules
// are the core's (RecentTapes); the window follows the tape's name, shows the
// list as a menu and keeps it in the settings file at each change.
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "base/numarillerror.h"
#include "settings/inifile.h"
#include "ui/desktop/menuhints.h"
#include "ui/dialogs/dialogport.h"
#include "ui/mainwindow/mainwindow.h"

void TMainForm::createRecentMenu() {
  try {
    m_recent = RecentTapes::read(IniFile(m_paths.iniFile));
  } catch (const std::exception&) {
    // An unreadable settings file starts an empty list.
  }
  m_mnuRecent = new QMenu(QStringLiteral("Open &Recent"), this);
  m_mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
  showHintsOfDisabledItems(m_mnuRecent);
  m_mnuRecent->menuAction()->setObjectName(QStringLiteral("acFilRecent"));
  m_mnuRecent->menuAction()->setStatusTip(QStringLiteral("Open one of the tapes used last"));
  connect(m_mnuRecent, &QMenu::aboutToShow, this, &TMainForm::fillRecentMenu);
  if (auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile")))
    file->insertMenu(action(ActionId::acFilSave), m_mnuRecent);
  fillRecentMenu();
}

void TMainForm::fillRecentMenu() {
  m_mnuRecent->clear();
  const bool editing = m_controller.isEditing();
  int number = 0;
  for (const std::string& file : m_recent.files()) {
    const QString path = QFile::decodeName(file.c_str());
    const bool there = QFileInfo::exists(path);
    ++number;
    QString caption = QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName());
    if (!there) caption += QStringLiteral(" (missing)");
    auto* item = m_mnuRecent->addAction(caption);
    item->setToolTip(path);
    item->setStatusTip(path);
    item->setEnabled(!editing);
    if (!there) {
      // Shown apart, and still chosen: choosing it takes it off the list.
      QFont font = item->font();
      font.setItalic(true);
      item->setFont(font);
    }
    connect(item, &QAction::triggered, this, [this, file] { openRecentTape(file); });
  }
  if (m_recent.files().empty()) m_mnuRecent->addAction(QStringLiteral("(none)"))->setEnabled(false);
  m_mnuRecent->addSeparator();
  QAction* clear = m_mnuRecent->addAction(QStringLiteral("&Clear list"));
  clear->setObjectName(QStringLiteral("acFilRecentClear"));
  clear->setEnabled(!m_recent.files().empty());
  connect(clear, &QAction::triggered, this, [this] {
    m_recent.clear();
    storeRecentTapes();
  });
}

void TMainForm::openRecentTape(const std::string& file) {
  if (!QFileInfo::exists(QFile::decodeName(file.c_str()))) {
    m_recent.remove(file);
    storeRecentTapes();
    showMessage(recentTapeMissingMessage(file) + ".");
    return;
  }
  runGuarded([this, &file] { m_controller.LoadTape(file); });
}

void TMainForm::followRecentTapes() {
  // Open and Save give the tape its name: each time it changes, the file
  // comes to the top of the list.
  const std::string& name = m_controller.tapeFileName();
  if (name == m_recentSeen) return;
  m_recentSeen = name;
  if (m_recent.add(name)) storeRecentTapes();
}

void TMainForm::storeRecentTapes() {
  try {
    IniFile ini(m_paths.iniFile);
    m_recent.write(ini);
  } catch (const NumarillError&) {
    // A settings file that cannot be written keeps the list for this session;
    // the exit's write reports the file.
  }
}
