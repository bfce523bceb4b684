// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ui/desktop/menuhints.h"
#include "ui/desktop/popupmenus.h"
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
    // A held shortcut runs its command once (the table says which repeat).
    act->setAutoRepeat(repeatsWhileHeld(info.id));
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
  // With an xkb keymap (X11, Wayland) Shift+Tab arrives as Backtab with Shift
  // held, and Qt matches a shortcut by the unshifted key (Shift+Ctrl+Tab);
  // Backtab stays for platforms that report that key itself.
  otherWindow->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
  otherWindow->setShortcutContext(Qt::WindowShortcut);
  otherWindow->setAutoRepeat(false);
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
  showHintsOfDisabledItems(menu);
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
  createRecentMenu();
  m_pmDisp =
      buildMenu(ActionMenu::DisplayPopup, newPopupMenu(this, QStringLiteral("Display menu")));
  m_pmCon = buildMenu(ActionMenu::ConvertPopup, newPopupMenu(this, QStringLiteral("Convert menu")));
}

void TMainForm::updateActionStates() {
  // Only what differs from what an action shows is set: a key changes a few
  // states at most. (A checkable action toggles itself when triggered, so the
  // action's own state is compared, not the last one set.)
  const ActionStateSet states = m_controller.actionStates();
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
  // The titles name the tape; the tape window's status line sums the selection.
  const QString caption = qs(m_controller.windowCaption());
  if (windowTitle() != caption) setWindowTitle(caption);
  if (m_tapeForm) m_tapeForm->showTapeState();
  followRecentTapes();
  // Every command, key and selection change comes here: the tape keeper sees
  // each change of the option and of the log.
  followTapeKeeper();
}

void TMainForm::runGuarded(const std::function<void()>& work) {
  // Errors of files, the clipboard and the settings are NumarillErrors, shown
  // once, here. Anything else is a fault of the program and is not hidden.
  // The highlighted line stays where it is in the view.
  const TTapeForm::ViewAnchor anchor =
      m_tapeForm ? m_tapeForm->viewAnchor() : TTapeForm::ViewAnchor{};
  try {
    // A command may feed many events (paste, convert, undo, the accept of a
    // change): their lines reach the tape window as one insert.
    const TapeModel::AppendHold hold(m_tapeForm ? m_tapeForm->model() : nullptr);
    work();
  } catch (const NumarillError& error) {
    showError(this, QString::fromStdString(error.what()));
  }
  if (m_tapeForm) m_tapeForm->keepViewAnchor(anchor);
  updateActionStates();
}

void TMainForm::runAction(ActionId id) {
  runGuarded([this, id] {
    CommandNeeds needs = CommandNeeds::Nothing;
    {
      // A paste, an undo or a new tape may take a while on a long tape.
      const BusyCursor busy;
      needs = m_controller.runCommand(id);
    }
    completeCommand(needs);
  });
}

void TMainForm::completeCommand(CommandNeeds needs) {
  // A dialog shows over the tape as the command has left it so far.
  if (needs != CommandNeeds::Nothing) showTapeHeld();
  switch (needs) {
    case CommandNeeds::Nothing:
      break;
    case CommandNeeds::OpenDialog:
      acFilOpenExecute();
      break;
    case CommandNeeds::SaveDialog:
      acFilSaveExecute();
      break;
    case CommandNeeds::PrintDialog:
      acFilPrintExecute();
      break;
    case CommandNeeds::ExportPdfDialog:
      acFilExportPdfExecute();
      break;
    case CommandNeeds::ExportCsvDialog:
      acFilExportCsvExecute();
      break;
    case CommandNeeds::FindBar:
      if (m_tapeForm) m_tapeForm->showFindBar();
      break;
    case CommandNeeds::PasteOptionsDialog:
      acEdOptionsExecute();
      break;
    case CommandNeeds::ConvertOptionsDialog:
      acConvOptExecute();
      break;
    case CommandNeeds::TapeFontDialog:
      if (m_tapeForm) m_tapeForm->acVuFontExecute();
      break;
    case CommandNeeds::DefaultTapeFont:
      if (m_tapeForm) m_tapeForm->acTpDefFontExecute();
      break;
    case CommandNeeds::NoteDialog:
      acTpNoteExecute();
      break;
    case CommandNeeds::HelpWindow:
      acHelpHelpExecute();
      break;
    case CommandNeeds::AboutBox:
      acHelpAboutExecute();
      break;
    case CommandNeeds::Exit:
      close();
      break;
    case CommandNeeds::PasteQuestion: {
      const Controller::PasteQuestion question = m_controller.pasteQuestion();
      QStringList buttons;
      for (const std::string& button : question.buttons)
        buttons.append(QString::fromStdString(button));
      const int chosen = dialogs().question(this, QString::fromStdString(question.text), buttons);
      m_controller.answerPaste(chosen == 0   ? Controller::PasteAnswer::AddThem
                               : chosen == 1 ? Controller::PasteAnswer::AsOneNumber
                                             : Controller::PasteAnswer::Cancel);
      break;
    }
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
  if (runModal(form, ModalDialog::PasteOptions) == QDialog::Accepted)
    m_controller.setPasteOptions(form.options());
}

void TMainForm::acTpNoteExecute() {
  const std::optional<int> line = m_controller.highlightedLine();
  if (!line || !m_controller.isActionEnabled(ActionId::acTpNote)) return;
  const NoteChoice choice =
      dialogs().note(this, QString::fromStdString(m_controller.tape().note(*line)));
  // A bad note raises its reason, which runAction shows.
  if (choice.accepted) m_controller.setNote(choice.text.toStdString());
}

void TMainForm::acConvOptExecute() {
  if (!m_controller.isActionEnabled(ActionId::acConvOpt)) return;
  m_convForm = new TConvForm(
      m_controller,
      m_convFormPlacement ? storedPlacementOf(*m_convFormPlacement) : m_startSettings.convForm,
      this);
  connect(m_convForm, &TConvForm::controllerChanged, this, &TMainForm::updateActionStates);
  connect(m_convForm, &TConvForm::placementLeft, this,
          [this](const WindowPlacement& placement) { m_convFormPlacement = placement; });
  m_convForm->Setup(m_controller.ConvList(), m_controller.ConvCategory(), m_controller.ConvFrom(),
                    m_controller.ConvTo());
  m_convForm->show();
}

void TMainForm::acHelpAboutExecute() {
  TAboutForm form(programPath(), this);
  runModal(form, ModalDialog::About);
}
