// Every action of the program, created in one place from the core's action
// table: caption, hints, shortcuts, check group and event code. One function
// brings their enabled and checked states in step with the controller.
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "base/numarillerror.h"
#include "base/programpath.h"
#include "ui/desktop/busycursor.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/convertdialog.h"
#include "ui/dialogs/dialogport.h"
#include "ui/dialogs/modalrunner.h"
#include "ui/dialogs/pasteoptionsdialog.h"
#include "ui/helpwindow.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/tapewindow/tapemodel.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Whether a key sequence is a key that types a character: no Ctrl, Alt or Meta,
// and a key that is not a function, arrow or editing key.
bool typesText(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return false;
  const QKeyCombination first = sequence[0];
  const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return (first.keyboardModifiers() & commands) == 0 && first.key() < Qt::Key_Escape;
}

}  // namespace

void TMainForm::createActions() {
  m_formatGroup = new QActionGroup(this);
  m_formatGroup->setExclusive(true);
  for (const ActionInfo& info : ::actions()) {
    auto* act = new QAction(qs(info.caption), this);
    act->setObjectName(qs(info.name));
    act->setStatusTip(qs(info.longHint));
    if (!info.shortHint.empty()) act->setToolTip(qs(info.shortHint));
    act->setData(info.eventCode);
    act->setIconVisibleInMenu(false);
    QList<QKeySequence> keys;
    for (std::string_view text : info.shortcuts)
      if (!text.empty())
        keys.append(QKeySequence::fromString(qs(text), QKeySequence::PortableText));
    act->setShortcuts(keys);
    switch (info.checkGroup) {
      case CheckGroup::None:
        break;
      case CheckGroup::DisplayFormat:
        act->setCheckable(true);
        m_formatGroup->addAction(act);
        break;
      case CheckGroup::KeepTape:
      case CheckGroup::TapeVisible:
        act->setCheckable(true);
        break;
    }
    if (info.id == ActionId::popClearSel) {
      // The tape window's own Ctrl+L: active whenever that window is active,
      // wherever its focus is, where it wins over the key map's Ctrl+L
      // (memory clear).
      act->setShortcutContext(Qt::WindowShortcut);
    } else if (!keys.isEmpty() && typesText(keys.constFirst())) {
      // A key that types text (V) works only where the keyboard is in one of
      // the program's two windows: in a dialog it types (the convert options
      // list finds "volume" by its v). A window shortcut would not do: Qt
      // lends the main window's window shortcuts to its tool windows, and the
      // convert options dialog is one. The tape window adds these actions too.
      act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(act);
    } else {
      // Command shortcuts work in every window of the program.
      act->setShortcutContext(Qt::ApplicationShortcut);
      addAction(act);
    }
    connect(act, &QAction::triggered, this, [this, id = info.id] { runAction(id); });
    m_actions[std::size_t(info.id)] = act;
  }

  // Ctrl+Tab and Shift+Ctrl+Tab move the keyboard between the main window and
  // the tape window, so that the keyboard alone reaches the tape list. (F6, the
  // usual key for this elsewhere, is memory store here.)
  auto* otherWindow = new QAction(this);
  otherWindow->setObjectName(QStringLiteral("acOtherWindow"));
  otherWindow->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
  otherWindow->setShortcutContext(Qt::WindowShortcut);
  connect(otherWindow, &QAction::triggered, this, &TMainForm::switchWindow);
  addAction(otherWindow);
}

void TMainForm::switchWindow() {
  // (A tool window counts as active with its parent: ask the application.)
  const QWidget* active = QApplication::activeWindow();
  if (!m_tapeForm || (active != this && active != m_tapeForm)) return;
  if (active == m_tapeForm) {
    raise();
    activateWindow();
  } else if (m_tapeForm->isVisible()) {
    m_tapeForm->raise();
    m_tapeForm->activateWindow();
    if (m_tapeForm->list()->isEnabled()) m_tapeForm->list()->setFocus(Qt::OtherFocusReason);
  }
}

QMenu* TMainForm::buildMenu(ActionMenu which, QMenu* menu) {
  menu->setObjectName(qs(menuName(which)));
  for (const MenuEntry& entry : menuItems(which)) {
    if (entry.separator) {
      menu->addSeparator();
      continue;
    }
    QAction* act = action(entry.action);
    if (!entry.caption.empty()) {
      // An item with a caption of its own (the Convert key's "Convert" in its
      // pop-up menu): a second action that runs the same command and follows
      // the first's state.
      // Its caption carries the command's shortcut after a tab, where a menu
      // shows shortcuts; the shortcut itself stays with the first action.
      QString caption = qs(entry.caption);
      if (!act->shortcut().isEmpty())
        caption += QLatin1Char('\t') + act->shortcut().toString(QKeySequence::NativeText);
      // Its parent is the window, which shows the hint of a menu opened
      // without a widget that caused it.
      auto* named = new QAction(caption, this);
      named->setObjectName(qs(entry.itemName));
      named->setStatusTip(act->statusTip());
      connect(named, &QAction::triggered, this, [this, id = entry.action] { runAction(id); });
      connect(act, &QAction::changed, named, [named, act] {
        named->setEnabled(act->isEnabled());
        named->setStatusTip(act->statusTip());
      });
      act = named;
    }
    menu->addAction(act);
  }
  // Paste and Copy are brought up to date before a menu shows (pmTapePopup).
  connect(menu, &QMenu::aboutToShow, this, &TMainForm::updateActionStates);
  return menu;
}

void TMainForm::createMenus() {
  for (ActionMenu which : mainMenus()) buildMenu(which, menuBar()->addMenu(qs(menuTitle(which))));
  m_pmDisp = buildMenu(ActionMenu::DisplayPopup, new QMenu(this));
  m_pmCon = buildMenu(ActionMenu::ConvertPopup, new QMenu(this));
}

void TMainForm::updateActionStates() {
  // Only what differs from what an action shows is set: a key changes a few
  // states at most. (A checkable action toggles itself when triggered, so the
  // action's own state is compared, not the last one set.)
  const ActionStateSet states = m_controller.ActionStates();
  for (const ActionInfo& info : ::actions()) {
    QAction* act = action(info.id);
    const bool enabled = states.enabled(info.id);
    if (act->isEnabled() != enabled) act->setEnabled(enabled);
    const bool checked = states.checked(info.id);
    if (act->isCheckable() && act->isChecked() != checked) {
      const QSignalBlocker blocker(act);
      act->setChecked(checked);
    }
  }
  // Every command, key and selection change comes here: the tape keeper sees
  // each change of the option and of the log.
  followTapeKeeper();
}

void TMainForm::runAction(ActionId id) {
  // Errors of files, the clipboard and the settings are shown once, here; none
  // may leave a slot into Qt's event loop.
  try {
    // A command may feed many events (paste, convert, undo, the accept of a
    // change): their lines reach the tape window as one insert.
    const TapeModel::AppendHold hold(m_tapeForm ? m_tapeForm->model() : nullptr);
    executeAction(id);
  } catch (const NumarillError& error) {
    showError(this, QString::fromStdString(error.what()));
  } catch (const std::exception& error) {
    showError(this, QString::fromStdString(error.what()));
  }
  updateActionStates();
}

void TMainForm::executeAction(ActionId id) {
  const ActionInfo& info = actionInfo(id);
  switch (id) {
    case ActionId::acDig00:
    case ActionId::acDig01:
    case ActionId::acDig02:
    case ActionId::acDig03:
    case ActionId::acDig04:
    case ActionId::acDig05:
    case ActionId::acDig06:
    case ActionId::acDig07:
    case ActionId::acDig08:
    case ActionId::acDig09:
    case ActionId::acBpDiv:
    case ActionId::acBpMul:
    case ActionId::acBpSub:
    case ActionId::acBpAdd:
    case ActionId::acBpPow:
    case ActionId::acUpRev:
    case ActionId::acUpSqt:
    case ActionId::acUpInv:
    case ActionId::acSamCE:
    case ActionId::acSamCA:
    case ActionId::acSamMC:
    case ActionId::acSamMS:
    case ActionId::acSamMP:
    case ActionId::acSamMM:
    case ActionId::acEqual:
    case ActionId::acXSciE:
    case ActionId::acXBkSp:
    case ActionId::acXPcnt:
    case ActionId::acXMemR:
    case ActionId::acXDPnt:
    case ActionId::acConvert:
      // A click runs the key as the keyboard map does: obeying the enabling and
      // the editing modes' redirection of equals and the operators.
      m_controller.RunKeyAction(id);
      break;
    case ActionId::acFilNew:
      m_controller.acFilNewExecute();
      break;
    case ActionId::acFilOpen:
      acFilOpenExecute();
      break;
    case ActionId::acFilSave:
      acFilSaveExecute();
      break;
    case ActionId::acFilPrint:
      acFilPrintExecute();
      break;
    case ActionId::acFilExportPdf:
      acFilExportPdfExecute();
      break;
    case ActionId::acFilExit:
      close();
      break;
    case ActionId::acEdCopy:
      m_controller.acEdCopyExecute();
      break;
    case ActionId::acEdPaste: {
      const BusyCursor busy;
      m_controller.acEdPasteExecute();
      break;
    }
    case ActionId::acEdResult:
      m_controller.acEdResultExecute();
      break;
    case ActionId::acEdOptions:
      acEdOptionsExecute();
      break;
    case ActionId::acConvOpt:
      acConvOptExecute();
      break;
    case ActionId::acConvInv:
      m_controller.acConvInvExecute();
      break;
    case ActionId::acVuFloat:
    case ActionId::acVu2Dec:
    case ActionId::acVu3Dec:
    case ActionId::acVu4Dec:
    case ActionId::acVuCurr:
      m_controller.acFixFloatExecute(static_cast<DisplayMode>(info.tag));
      break;
    case ActionId::acOptKeepTape: {
      m_controller.acOptKeepTapeExecute();
      // Written at once, so that a crash of this session still finds the
      // kept tape at the next start.
      IniFile ini(m_paths.iniFile);
      writeKeepTapeSetting(ini, m_controller.KeepTape());
      break;
    }
    case ActionId::acVuVisible:
      m_controller.acVuVisibleExecute();
      break;
    case ActionId::acVuFont:
      if (m_tapeForm) m_tapeForm->acVuFontExecute();
      break;
    case ActionId::acTpDefFont:
      if (m_tapeForm) m_tapeForm->acTpDefFontExecute();
      break;
    case ActionId::acTpRollback:
      m_controller.acTpRollbackExecute();
      break;
    case ActionId::acTpNum:
      m_controller.acTpNumExecute();
      break;
    case ActionId::acTpOp:
      m_controller.acTpOpExecute();
      break;
    case ActionId::acTpUndo:
      m_controller.acTpUndoExecute();
      break;
    case ActionId::acHelpHelp:
      acHelpHelpExecute();
      break;
    case ActionId::acHelpAbout:
      acHelpAboutExecute();
      break;
    case ActionId::popClearSel:
      m_controller.Tape().ClearSelection();
      break;
  }
}

void TMainForm::acHelpHelpExecute() {
  // The topic follows the active window: the tape window, the convert options
  // dialog or the contents.
  HelpViewer::of(this, m_paths.programFolder).showForActiveWindow();
}

void TMainForm::acEdOptionsExecute() {
  TOptForm form(this);
  form.setOptions(m_controller.pasteOptions());
  connect(&form, &TOptForm::helpRequested, this,
          [this](int topic) { HelpViewer::of(this, m_paths.programFolder).showTopic(topic); });
  if (runModal(form) == QDialog::Accepted) m_controller.setPasteOptions(form.options());
  // The key after the dialog is skipped whether OK or Cancel closed it.
  m_controller.setSkipNextKey();
}

void TMainForm::acConvOptExecute() {
  if (!m_controller.IsActionEnabled(ActionId::acConvOpt)) return;
  m_convForm = new TConvForm(m_controller, m_paths.iniFile, this);
  connect(m_convForm, &TConvForm::controllerChanged, this, &TMainForm::updateActionStates);
  m_convForm->Setup(m_controller.ConvList(), m_controller.ConvCategory(), m_controller.ConvFrom(),
                    m_controller.ConvTo());
  m_convForm->show();
}

void TMainForm::acHelpAboutExecute() {
  TAboutForm form(programPath(), this);
  runModal(form);
}
