// Every action of the program, created in one place from the core's action
// table: caption, hints, shortcuts, check group and event code. One function
// brings their enabled and checked states in step with the controller.
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "about/aboutbox.h"
#include "app/dialogsu.h"
#include "app/helpu.h"
#include "app/mainu.h"
#include "app/modalu.h"
#include "base/numarillerror.h"
#include "base/programpath.h"
#include "convert/convertu.h"
#include "tape/optu.h"
#include "tape/tapeu.h"
#include "tape/tapeu_model.h"

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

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
      // The tape window's own Ctrl+L: active only while the focus is in that
      // window, where it wins over the key map's Ctrl+L (memory clear).
      act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    } else {
      // Command shortcuts work in every window of the program.
      act->setShortcutContext(Qt::ApplicationShortcut);
      addAction(act);
    }
    connect(act, &QAction::triggered, this, [this, id = info.id] { runAction(id); });
    m_actions[std::size_t(info.id)] = act;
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
      auto* named = new QAction(qs(entry.caption), menu);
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
    case ActionId::acEdPaste:
      m_controller.acEdPasteExecute();
      break;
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
    case ActionId::acOptKeepTape:
      m_controller.acOptKeepTapeExecute();
      break;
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
