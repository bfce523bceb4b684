// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tapewindow/tapewindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/controller.h"
#include "settings/numarillsettings.h"
#include "settings/placement.h"
#include "ui/desktop/menuhints.h"
#include "ui/desktop/popupmenus.h"
#include "ui/desktop/windowplacement.h"
#include "ui/dialogs/dialogport.h"
#include "ui/fonts.h"
#include "ui/tapewindow/tapedelegate.h"
#include "ui/tapewindow/tapemodel.h"
#include "ui/tapewindow/tapewindowhost.h"

namespace {

// The toolbar's pictures in three looks: normal, hot (the pointer over an
// auto-raised button: the icon's Active mode) and disabled.
QIcon toolbarIcon(const char* name) {
  QIcon icon;
  const QString base = QStringLiteral(":/images/tb-") + QLatin1String(name);
  icon.addFile(base + QStringLiteral("-normal.png"), QSize(16, 16), QIcon::Normal);
  icon.addFile(base + QStringLiteral("-hot.png"), QSize(16, 16), QIcon::Active);
  icon.addFile(base + QStringLiteral("-disabled.png"), QSize(16, 16), QIcon::Disabled);
  return icon;
}

constexpr int kDesignedHeight = 480;

// Screen readers see the tape window as a window of its own (a frame) named
// "Tape"; a tool window would otherwise pass as a nameless filler.
QAccessibleInterface* tapeFormAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("TTapeForm") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

// Installed when the program loads: an interface made once is kept, and Qt
// makes the window's first one while the window is still being built.
const bool kTapeFormAccessibleInstalled = (QAccessible::installFactory(tapeFormAccessible), true);

}  // namespace

QFont TTapeForm::defaultTapeFont() { return tapeFontOf(TapeSettings{}); }

// Where the program places its windows the tape window is the main window's
// tool window, kept above it. On Wayland the compositor places windows, and a
// transient parent makes some compositors stack the tape window over the main
// window's keys: there it is a window of its own (the main window deletes it),
// which never keeps the program running.
TTapeForm::TTapeForm(TapeWindowHost& host)
    : QWidget(platformPlacesWindows() ? host.hostWindow() : nullptr, Qt::Tool), m_host(host) {
  setObjectName(QStringLiteral("TapeForm"));
  setWindowTitle(QStringLiteral("Numarill"));
  setAccessibleName(QStringLiteral("Tape"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  createToolBar();
  layout->addWidget(m_tbMain);

  m_lbTape = new TapeListView(this);
  m_lbTape->setObjectName(QStringLiteral("lbTape"));
  m_lbTape->setAccessibleName(QStringLiteral("Tape lines"));
  m_lbTape->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lbTape->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_model = new TapeModel(m_host.controller().tape(), m_host.controller().engine(), this);
  m_delegate = new TapeDelegate(this);
  m_lbTape->setModel(m_model);
  m_lbTape->setItemDelegate(m_delegate);
  layout->addWidget(m_lbTape, 1);
  createFindBar(layout);
  createPopupMenu();

  connect(m_model, &TapeModel::coreSelectionChanged, this, &TTapeForm::followCoreSelection);
  connect(m_lbTape->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { pushSelectionToCore(); });
  connect(m_lbTape->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (m_syncing || m_model->followPending()) return;
            m_syncing = true;
            m_host.controller().setCurrentLine(current.isValid() ? current.row() : -1);
            m_syncing = false;
            m_host.updateActionStates();
          });
  m_lbTape->viewport()->installEventFilter(this);
  m_lbTape->installEventFilter(this);
  installEventFilter(this);

  // FormCreate: sizes, placement, visibility, font.
  layout->activate();
  // The smallest frame: the toolbar's last button plus 25 pixels wide, as high
  // as the main window's. The frames are known once the windows are shown (no
  // platform window is made before): until then the client area stands in.
  m_tbMain->resize(m_tbMain->sizeHint());
  m_tbMain->layout()->activate();
  QWidget* last = m_tbMain->widgetForAction(m_host.action(ActionId::acFilNew));
  const QSize smallestFrame((last ? last->geometry().right() + 1 : 100) + 25,
                            m_host.hostWindow()->height());
  setMinimumSize(smallestFrame);
  resize(232, kDesignedHeight);

  // Placement: its own section with size, or beside the main window, frame
  // against frame; placed again once both frames are known.
  placeFrame(
      this,
      [this] {
        const QtPlacementContext placement = placementContextOf(this);
        return restoreTapeWindowPlacement(m_host.startTapePlacement(),
                                          toRect(frameRect(m_host.hostWindow())), placement.context,
                                          m_host.placementPulledIn());
      },
      PlacementSize::WithSize,
      [this, smallestFrame] {
        const QMargins margins = frameMargins(this);
        const int mainFrameHeight = frameRect(m_host.hostWindow()).height();
        setMinimumSize(smallestFrame.width() - margins.left() - margins.right(),
                       mainFrameHeight - margins.top() - margins.bottom());
      });
  ApplyTapeFont(tapeFontOf(m_host.startTapeFont()));
  // Shown as the settings say (on Wayland before the main window is, so that
  // the main window is the active one).
  setVisible(m_host.controller().tapeVisible());
}

TapeSettings TTapeForm::tapeSettings() const {
  TapeSettings settings;
  settings.fontName = m_lbTape->font().family().toStdString();
  settings.fontSize = m_lbTape->font().pointSize();
  return settings;
}

void TTapeForm::createToolBar() {
  m_tbMain = new QToolBar(this);
  m_tbMain->setObjectName(QString::fromUtf8(menuName(ActionMenu::TapeToolbar).data()));
  m_tbMain->setIconSize(QSize(16, 16));
  m_tbMain->setMovable(false);
  m_tbMain->setFloatable(false);
  // Pictures by the actions' image indexes.
  const char* pictures[] = {"change-number", "change-operator", "roll-back", "new-tape", "undo",
                            "note"};
  for (const MenuEntry& entry : menuItems(ActionMenu::TapeToolbar)) {
    const QString name = QString::fromUtf8(entry.itemName.data(), qsizetype(entry.itemName.size()));
    if (entry.separator) {
      m_tbMain->addSeparator()->setObjectName(name);
      continue;
    }
    QAction* act = m_host.action(entry.action);
    const int image = actionInfo(entry.action).imageIndex;
    if (image >= 0 && image < int(std::size(pictures))) act->setIcon(toolbarIcon(pictures[image]));
    m_tbMain->addAction(act);
    if (QWidget* button = m_tbMain->widgetForAction(act)) {
      button->setObjectName(name);
      button->setFocusPolicy(Qt::NoFocus);
    }
  }
  // After a toolbar command the keys go to the list again (a change gives it
  // back when it ends).
  connect(m_tbMain, &QToolBar::actionTriggered, this, [this] {
    if (m_lbTape->isEnabled()) m_lbTape->setFocus(Qt::OtherFocusReason);
  });
}

void TTapeForm::createPopupMenu() {
  m_pmTape = newPopupMenu(this, QStringLiteral("Tape menu"));
  m_pmTape->setObjectName(QStringLiteral("pmTape"));
  showHintsOfDisabledItems(m_pmTape);
  for (const MenuEntry& entry : menuItems(ActionMenu::TapePopup)) {
    if (entry.separator)
      m_pmTape->addSeparator();
    else
      m_pmTape->addAction(m_host.action(entry.action));
  }
  // Ctrl+L of the pop-up menu works while the tape window is active, and so do
  // the main window's shortcuts that are bound to its own window (V, Ctrl+Tab).
  addAction(m_host.action(ActionId::popClearSel));
  for (QAction* act : m_host.hostWindow()->actions())
    if (act->shortcutContext() != Qt::ApplicationShortcut) addAction(act);
  // pmTapePopup: Paste and Copy are brought up to date before the menu shows.
  connect(m_pmTape, &QMenu::aboutToShow, this, [this] { m_host.updateActionStates(); });
  m_lbTape->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_lbTape, &QWidget::customContextMenuRequested, this, &TTapeForm::showPopupMenu);
}

void TTapeForm::ApplyTapeFont(const QFont& font) {
  m_lbTape->setFont(font);
  // The delegate measures with the view's font; a new size hint makes every row
  // follow the new height.
  m_lbTape->setUniformItemSizes(false);
  m_lbTape->doItemsLayout();
  m_lbTape->viewport()->update();
}

void TTapeForm::acVuFontExecute() {
  const FontChoice choice = dialogs().font(this, m_lbTape->font());
  if (!choice.accepted) return;
  const std::optional<std::string> picked =
      choice.familyPicked ? std::optional(choice.font.family().toStdString()) : std::nullopt;
  const TapeSettings chosen = chosenTapeFont(tapeSettings(), picked, choice.font.pointSize());
  // A plain font: no bold, italic, underline or strikeout.
  ApplyTapeFont(tapeFontOf(chosen));
}

void TTapeForm::acTpDefFontExecute() { ApplyTapeFont(defaultTapeFont()); }

void TTapeForm::setListEnabled(bool enabled) {
  m_lbTape->setEnabled(enabled);
  // A change disables the list and so takes its focus; when the change ends,
  // the arrow keys and the window's own Ctrl+L work on the list again.
  if (enabled) m_lbTape->setFocus(Qt::OtherFocusReason);
}

void TTapeForm::showPopupMenu(const QPoint& viewportPos) {
  m_pmTape->popup(m_lbTape->viewport()->mapToGlobal(viewportPos));
}

void TTapeForm::showPopupMenuAtCurrentLine() {
  // From the keyboard: under the current line when it is in sight, else at the
  // list's top left corner.
  const QRect line = m_lbTape->visualRect(m_lbTape->currentIndex());
  const bool inSight = line.isValid() && m_lbTape->viewport()->rect().intersects(line);
  showPopupMenu(inSight ? line.bottomLeft() : QPoint(0, 0));
}

void TTapeForm::refreshLines() { m_model->refreshAll(); }

void TTapeForm::closeEvent(QCloseEvent* event) {
  // Closing hides the window; the program goes on and Tape visible loses its
  // mark. When the program ends, Qt closes every window after the main window:
  // that close leaves the mark as the user set it.
  event->accept();
  if (!m_host.hostWindow()->isVisible()) return;
  m_host.controller().tapeWindowClosed();
  m_host.updateActionStates();
}

void TTapeForm::followCoreSelection() {
  if (m_syncing) return;
  m_syncing = true;
  const TapeList& tape = m_host.controller().tape();
  QItemSelection selection;
  const std::vector<int> selected = tape.selectedIndexes();
  for (std::size_t i = 0; i < selected.size();) {
    std::size_t j = i;
    while (j + 1 < selected.size() && selected[j + 1] == selected[j] + 1) ++j;
    selection.select(m_model->index(selected[i]), m_model->index(selected[j]));
    i = j + 1;
  }
  QItemSelectionModel* model = m_lbTape->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect);
  const int current = tape.current();
  if (current >= 0 && current < m_model->rowCount()) {
    model->setCurrentIndex(m_model->index(current), QItemSelectionModel::NoUpdate);
    m_lbTape->scrollTo(m_model->index(current));
  }
  m_syncing = false;
}

void TTapeForm::pushSelectionToCore() {
  // While the view has a change of the core's to follow, its selection is not
  // the user's.
  if (m_syncing || m_model->followPending()) return;
  m_syncing = true;
  std::vector<int> wanted;
  for (const QItemSelectionRange& range : m_lbTape->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) wanted.push_back(row);
  std::sort(wanted.begin(), wanted.end());
  m_host.controller().setSelection(wanted);
  m_syncing = false;
  m_host.updateActionStates();
}

bool TTapeForm::lbTapeMouseDown(QMouseEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const bool right = event->button() == Qt::RightButton;
  const TapeGesture gesture = right ? (ctrl ? TapeGesture::CtrlRightClick : TapeGesture::RightClick)
                                    : (ctrl ? TapeGesture::CtrlClick : TapeGesture::Click);
  const QModelIndex index = m_lbTape->indexAt(event->position().toPoint());
  if (!m_host.controller().tapeLinePressed(index.isValid() ? index.row() : -1, gesture))
    return false;
  followCoreSelection();
  m_host.updateActionStates();
  return true;
}

bool TTapeForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      if (watched == m_lbTape->viewport() && lbTapeDoubleClick(static_cast<QMouseEvent*>(event)))
        return true;
      [[fallthrough]];
    case QEvent::MouseButtonPress:
      if (watched == m_lbTape->viewport() && lbTapeMouseDown(static_cast<QMouseEvent*>(event)))
        return true;
      break;
    case QEvent::KeyPress:
      if (watched == m_edFind) return findFieldKey(static_cast<QKeyEvent*>(event));
      [[fallthrough]];
    case QEvent::KeyRelease: {
      // The window previews every key: the key map comes before the list. A key
      // the list leaves alone comes by the window too; it is looked at once.
      if (watched != m_lbTape && (watched != this || m_lbTape->hasFocus())) break;
      auto* key = static_cast<QKeyEvent*>(event);
      // Shift+F10 opens the pop-up menu, as the Menu key does.
      if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_F10 &&
          key->modifiers() == Qt::ShiftModifier) {
        showPopupMenuAtCurrentLine();
        return true;
      }
      // Ctrl+L here is the selection clear, never the key map's memory clear:
      // while that command is disabled (during a change) the key does nothing.
      if (event->type() == QEvent::KeyPress &&
          QKeySequence(key->keyCombination()) == m_host.action(ActionId::popClearSel)->shortcut())
        return true;
      if (event->type() == QEvent::KeyRelease) {
        m_host.FormKeyUp(key);
      } else if (m_host.FormKeyDown(key)) {
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}
