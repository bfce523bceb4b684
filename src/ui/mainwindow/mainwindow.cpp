// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's life: creation with its settings, the first activation
// (conversion data, key map, the tape file of the command line), destruction
// with its settings, the file commands' dialogs and the event dump.
#include "ui/mainwindow/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <cstdio>

#include "base/numarillerror.h"
#include "base/programpath.h"
#include "convert/tconvertlist.h"
#include "settings/inifile.h"
#include "settings/inipath.h"
#include "settings/numarillsettings.h"
#include "settings/placement.h"
#include "ui/desktop/afterfirstpaint.h"
#include "ui/desktop/windowplacement.h"
#include "ui/dialogs/convertdialog.h"
#include "ui/dialogs/dialogport.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ProgramPaths ProgramPaths::current() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return {IniPath(), ::programFolder(), keptTapePath(), documents.toStdString()};
}

TMainForm::TMainForm(const ProgramPaths& paths, const std::string& tapeFile, QWidget* parent)
    : QMainWindow(parent),
      m_paths(paths),
      m_controller(*this, m_clipboard),
      m_tapeFile(tapeFile),
      m_keeper(m_controller, paths.keptTape) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Numarill"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  m_btnTimer = new QTimer(this);
  m_btnTimer->setObjectName(QStringLiteral("btnTimer"));
  m_btnTimer->setSingleShot(true);
  m_btnTimer->setInterval(100);
  connect(m_btnTimer, &QTimer::timeout, this, [this] { m_controller.flashTimerFired(); });
  m_keepTimer = new QTimer(this);
  m_keepTimer->setSingleShot(true);
  connect(m_keepTimer, &QTimer::timeout, this, &TMainForm::followTapeKeeper);

  createActions();
  createMenus();
  createLayout();
  // A fixed client area: the window cannot be resized. On Wayland a fixed
  // size is not enough: the client-side title bar still offers to maximize,
  // and a window that then keeps its size breaks the protocol, which ends the
  // program. There the window may grow (the keys stay where they are) and a
  // maximize is undone (changeEvent).
  layout()->setSizeConstraint(platformPlacesWindows() ? QLayout::SetFixedSize
                                                      : QLayout::SetMinimumSize);
  adjustSize();

  m_controller.setRegionalSettings(RegionalSettings::fromCurrentLocale());
  // The decimal-point key shows the separator it types.
  action(ActionId::acXDPnt)
      ->setText(
          QString::fromStdString(keyCaption(ActionId::acXDPnt, m_controller.engine().regional)));
  m_controller.setConversionSource(m_paths.programFolder / "convert.dat",
                                   static_cast<ConversionReporter&>(*this));
  // The one read of the settings file: every window takes its start values from
  // what it read.
  m_startSettings = loadStartSettings(IniFile(m_paths.iniFile), m_paths.programFolder, m_controller,
                                      m_paths.documentsFolder);
  m_placementPulledIn =
      pulledIn(m_startSettings.mainForm,
               restoreWindowPlacement(m_startSettings.mainForm, this, PlacementSize::WithoutSize));

  setDisplayText("Loading conversions...");
  showActiveOperator(CalcEvent::NoOperator);
  m_controller.UpdateLed();
  m_controller.UpdateMemoryIndicator();
  setLed(m_controller.LedEditable());
  connect(&m_clipboard, &SystemClipboard::changed, this, &TMainForm::updateActionStates);
  // The busy cursor waits for the first frame, which it is not part of (the X
  // server loads its many animated pictures when it is set); it shows from then
  // until the first activation is done.
  afterFirstPaint(centralWidget(), this, [this] {
    if (m_firstActivation) m_startBusy.emplace();
  });
  // The key filter hears of every dialog that closes.
  setModalDialogListener([this](ModalDialog dialog) { m_controller.modalDialogClosed(dialog); });
  // A held command shortcut runs once, in whichever window of the program.
  qApp->installEventFilter(this);
  // The actions' states are first brought in step when the tape window comes
  // (attachTapeForm): at the start the rules enable every key, as the buttons
  // already are, and Paste's state asks the X server for the clipboard's owner
  // and formats, round trips the first frame does not need. (A command run
  // before then is checked against the rules all the same.)
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  setModalDialogListener({});
  // The convert options dialog shows the controller's conversion: it goes
  // first, handing over its placement.
  delete m_convForm;
  keepTapeAtExit();
  // Every window hands over its placement, the tape window its font too;
  // everything is written in one go. The tape window shows the controller's
  // tape: it goes first.
  ExitWindowSettings windows;
  windows.convForm = m_convFormPlacement;
  windows.mainForm = placementOf(this);
  if (m_tapeForm) {
    windows.tapeForm = placementOf(m_tapeForm);
    windows.tapeFont = m_tapeForm->tapeSettings();
  }
  delete m_tapeForm;
  m_tapeForm = nullptr;
  try {
    IniFile ini(m_paths.iniFile);
    saveExitSettings(ini, m_controller, windows);
  } catch (const std::exception& error) {
    showError(nullptr, QString::fromStdString(error.what()));
  }
}

void TMainForm::saveWithoutDisplay() {
  m_keepTimer->stop();
  if (const std::optional<std::string> message = m_keeper.atExit())
    std::fprintf(stderr, "numarill: %s\n", message->c_str());
  ExitWindowSettings windows;
  windows.convForm = m_convForm ? placementOf(m_convForm) : m_convFormPlacement;
  windows.mainForm = placementOf(this);
  if (m_tapeForm) {
    windows.tapeForm = placementOf(m_tapeForm);
    windows.tapeFont = m_tapeForm->tapeSettings();
  }
  try {
    IniFile ini(m_paths.iniFile);
    saveExitSettings(ini, m_controller, windows);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "numarill: %s\n", error.what());
  }
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
    QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The modeless convert options dialog would otherwise outlive the main
  // window: a window still open when the program is asked to quit can refuse,
  // and the program would go on with no main window, holding the kept tape.
  if (m_convForm) m_convForm->close();
  event->accept();
  // The program ends with its main window, not only when Qt finds no window
  // left open.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TMainForm::closeFromOutside() {
  // Each dismissed dialog returns from its own event loop first; the close
  // follows in this one. A dialog that refuses to close is left after a few
  // tries rather than looped on.
  for (int tries = 0; tries < 8; ++tries) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) break;
    modal->close();
  }
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TMainForm::attachTapeForm(TTapeForm* tapeForm) {
  m_tapeForm = tapeForm;
  updateActionStates();
  // The first activation comes once the event loop runs. (Waiting for the
  // window to become active would wait for ever where no window manager
  // activates windows, as under a bare X server.)
  QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
}

void TMainForm::FormActivate() {
  if (!m_firstActivation) return;
  m_firstActivation = false;
  // Paint "Loading conversions..." before the slow load.
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  m_controller.loadConvList();

  m_keysMapped = true;
  // The kept tape first: a tape named on the command line replaces it.
  openKeptTape();
  std::error_code error;
  if (!m_tapeFile.empty() && std::filesystem::is_regular_file(m_tapeFile, error))
    loadTape(m_tapeFile);
  setDisplayText(m_controller.displayText());
  m_startBusy.reset();
  updateActionStates();
  emit firstActivationFinished();
}

void TMainForm::loadTape(const std::string& fileName) {
  try {
    m_controller.LoadTape(fileName);
  } catch (const std::exception& error) {
    showError(this, QString::fromStdString(error.what()));
  }
}

void TMainForm::acFilOpenExecute() {
  const FileChoice choice =
      dialogs().openFile(this, fileDialogSetup(QStringLiteral("Open saved tape"),
                                               m_controller.fileDialogStart(TapeDialog::Open)));
  if (!choice.accepted) return;
  m_controller.LoadTape(choice.path.toStdString());
}

void TMainForm::acFilSaveExecute() {
  const FileChoice choice = dialogs().saveFile(
      this,
      fileDialogSetup(QStringLiteral("Save tape"), m_controller.fileDialogStart(TapeDialog::Save)));
  if (!choice.accepted) return;
  m_controller.saveTape(choice.path.toStdString(), choice.filterIndex);
}

void TMainForm::FormDblClick() {
  dialogs().message(this, MessageKind::Plain, qs(m_controller.eventDump()));
}
