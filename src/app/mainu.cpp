// The main window's life: creation with its settings, the first activation
// (conversion data, key map, the tape file of the command line), destruction
// with its settings, the file commands' dialogs and the event dump.
#include "app/mainu.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>

#include "app/dialogsu.h"
#include "convert/convertu.h"
#include "convert/tconvertlist.h"
#include "engine/numarillerror.h"
#include "settings/formposu.h"
#include "settings/inifile.h"
#include "settings/inipath.h"
#include "settings/numarillsettings.h"
#include "tape/tapeu.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

const QString kTapeFilter = QStringLiteral("Numarill tape file (*.tape)");
const QString kTextFilter = QStringLiteral("Text file (*.txt)");

}  // namespace

ProgramPaths ProgramPaths::current() { return {IniPath(), ::programFolder()}; }

TMainForm::TMainForm(const ProgramPaths& paths, const QString& tapeFile, QWidget* parent)
    : QMainWindow(parent), m_paths(paths), m_controller(*this, m_clipboard), m_tapeFile(tapeFile) {
  // The busy cursor lasts until the first activation is done.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Numarill"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  m_btnTimer = new QTimer(this);
  m_btnTimer->setObjectName(QStringLiteral("btnTimer"));
  m_btnTimer->setSingleShot(true);
  m_btnTimer->setInterval(100);
  connect(m_btnTimer, &QTimer::timeout, this, [this] { m_controller.FlashTimerFired(); });

  createActions();
  createMenus();
  createLayout();
  // A fixed client area: the window cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();

  RestorePlacement(m_paths.iniFile, this, PlacementSize::WithoutSize);
  readSettings();

  setDisplayText("Loading conversions...");
  showActiveOperator(CalcEvent::NoOperator);
  m_controller.UpdateLed();
  m_controller.UpdateMemoryIndicator();
  setLed(m_controller.LedEditable);
  connect(&m_clipboard, &SystemClipboard::changed, this, &TMainForm::updateActionStates);
  updateActionStates();
}

TMainForm::~TMainForm() {
  if (m_firstActivation) QApplication::restoreOverrideCursor();
  // The convert options dialog and the tape window show the controller's
  // state: they go first, writing their own settings.
  delete m_convForm;
  delete m_tapeForm;
  m_tapeForm = nullptr;
  try {
    SavePlacement(m_paths.iniFile, this, PlacementSize::WithoutSize);
    writeSettings();
  } catch (const std::exception& error) {
    showError(nullptr, QString::fromStdString(error.what()));
  }
}

void TMainForm::attachTapeForm(TTapeForm* tapeForm) {
  m_tapeForm = tapeForm;
  updateActionStates();
}

void TMainForm::readSettings() {
  const IniFile ini(m_paths.iniFile);
  // An installed program keeps its settings in the user's configuration
  // folder; its tape dialogs then start in the documents folder.
  const std::filesystem::path documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  const MainSettings main =
      readMainSettings(ini, defaultTapeFolder(m_paths.iniFile, m_paths.programFolder, documents));
  m_controller.setTapeVisible(main.tapeVisible);
  m_controller.acFixFloatExecute(main.fixFloat);
  m_controller.PasteAddWhere = main.pasteAddWhere;
  m_controller.PasteAddWhat = main.pasteAddWhat;
  m_controller.Dialogs.openFolder = main.tapeFolder;
  m_controller.Dialogs.saveFolder = main.tapeFolder;
  const ConversionSettings conversion = readConversionSettings(ini);
  m_controller.TakeConversion(conversion.category, conversion.from, conversion.to,
                              conversion.factor, conversion.special, conversion.operatorCode);
}

void TMainForm::writeSettings() {
  IniFile ini(m_paths.iniFile);
  MainSettings main;
  main.tapeVisible = m_controller.TapeVisible();
  main.fixFloat = m_controller.FixFloat();
  main.pasteAddWhere = m_controller.PasteAddWhere;
  main.pasteAddWhat = m_controller.PasteAddWhat;
  main.tapeFolder = m_controller.Dialogs.openFolder;
  writeMainSettings(ini, main);
  ConversionSettings conversion;
  conversion.category = m_controller.ConvCategory;
  conversion.from = m_controller.ConvFrom;
  conversion.to = m_controller.ConvTo;
  conversion.factor = m_controller.ConvFactor;
  conversion.special = m_controller.ConvSpecial;
  conversion.operatorCode = m_controller.ConvOperator;
  writeConversionSettings(ini, conversion);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first activation starts once the window is on the screen. (Waiting for
  // the window to become active would wait for ever where no window manager
  // activates windows, as under a bare X server.)
  if (m_firstActivation && !event->spontaneous())
    QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
}

void TMainForm::FormActivate() {
  if (!m_firstActivation) return;
  m_firstActivation = false;
  // Paint "Loading conversions..." before the slow load.
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  const std::filesystem::path dataFile = m_paths.programFolder / "convert.dat";
  m_convList = std::make_unique<TConvertList>(dataFile, static_cast<ConversionReporter&>(*this));
  m_controller.ConvListLoaded = m_convList->Loaded();
  setConvertHint(m_controller.ConvertHint());

  m_keysMapped = true;
  if (!m_tapeFile.isEmpty() && QFileInfo(m_tapeFile).isFile()) loadTape(m_tapeFile);
  setDisplayText(m_controller.CalcState.Text);
  QApplication::restoreOverrideCursor();
  updateActionStates();
  emit firstActivationFinished();
}

void TMainForm::loadTape(const QString& fileName) {
  try {
    m_controller.LoadTape(fileName.toStdString());
  } catch (const std::exception& error) {
    showError(this, QString::fromStdString(error.what()));
  }
}

void TMainForm::acFilOpenExecute() {
  Controller::FileDialogMemory& memory = m_controller.Dialogs;
  FileDialogSpec spec;
  spec.title = QStringLiteral("Open saved tape");
  spec.filters = {kTapeFilter};
  spec.folder = qs(memory.openFolder);
  spec.fileName = QFileInfo(qs(memory.openFileName)).fileName();
  spec.defaultSuffix = QStringLiteral("tape");
  const FileChoice choice = dialogs().openFile(this, spec);
  if (!choice.accepted) return;
  m_controller.LoadTape(choice.path.toStdString());
}

void TMainForm::acFilSaveExecute() {
  Controller::FileDialogMemory& memory = m_controller.Dialogs;
  FileDialogSpec spec;
  spec.title = QStringLiteral("Save tape");
  spec.filters = {kTapeFilter, kTextFilter};
  spec.folder = qs(memory.saveFolder);
  spec.fileName = QFileInfo(qs(memory.saveFileName)).fileName();
  spec.defaultSuffix = QStringLiteral("tape");
  const FileChoice choice = dialogs().saveFile(this, spec);
  // The key after the dialog is skipped whether or not a file was saved.
  m_controller.SkipNextKey = true;
  if (!choice.accepted) return;
  // The selected filter, not the typed extension, decides the format.
  const QFileInfo chosen(choice.path);
  const QString suffix = choice.filterIndex == 2 ? QStringLiteral(".txt") : QStringLiteral(".tape");
  const QString path = chosen.path() + QLatin1Char('/') + chosen.completeBaseName() + suffix;
  if (choice.filterIndex == 2)
    m_controller.WriteTapeText(path.toStdString());
  else
    m_controller.WriteTapeFile(path.toStdString());
}

void TMainForm::FormDblClick() {
  dialogs().message(this, MessageKind::Plain, qs(m_controller.EventDump()));
}
