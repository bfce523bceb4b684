// SPDX-License-Identifier: GPL-3.0-or-later
// The tape window's find bar, status line and title. The controller finds the
// lines, sums the selection and names the tape; the window shows what it says.
#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller.h"
#include "tape/taperowlayout.h"
#include "ui/tapewindow/tapemodel.h"
#include "ui/tapewindow/tapewindow.h"
#include "ui/tapewindow/tapewindowhost.h"

namespace {

// Uses the string's length rather than a terminator, so zero bytes are kept, and reads the bytes
// as UTF-8.
QString qs(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Room the window manager's buttons take beside the title.
constexpr int kTitleButtonsWidth = 90;

}  // namespace

// Builds the find bar and then the status label, both hidden, below whatever the layout already
// holds. The find and status methods use these widgets, so this has to run first.
void TTapeForm::createFindBar(QVBoxLayout* layout) {
  m_findBar = new QWidget(this);
  m_findBar->setObjectName(QStringLiteral("findBar"));
  auto* row = new QHBoxLayout(m_findBar);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  m_edFind = new QLineEdit(m_findBar);
  m_edFind->setObjectName(QStringLiteral("edFind"));
  m_edFind->setPlaceholderText(QStringLiteral("Find"));
  m_edFind->setAccessibleName(QStringLiteral("Find on the tape"));
  m_edFind->setToolTip(
      QStringLiteral("A number, an operator or a note: Enter finds the next line, Shift+Enter the "
                     "previous one, Esc closes"));
  m_edFind->setClearButtonEnabled(true);
  // The window sees the field's events before the line edit does, so Enter and Esc are taken
  // before the field acts on them.
  m_edFind->installEventFilter(this);
  // Only the user's typing fires textEdited. A changed search drops the last find's word, so the
  // status line falls back to the sum or hides.
  connect(m_edFind, &QLineEdit::textEdited, this, [this] {
    m_findWord.clear();
    showTapeState();
  });
  row->addWidget(m_edFind, 1);
  // The buttons never take focus, so a click leaves the keyboard in the find field; each tip
  // doubles as the accessible name.
  const auto button = [this, row](const char* name, const QString& text, const QString& tip,
                                  auto slot) {
    auto* tool = new QToolButton(m_findBar);
    tool->setObjectName(QLatin1String(name));
    tool->setText(text);
    tool->setToolTip(tip);
    tool->setAccessibleName(tip);
    tool->setAutoRaise(true);
    tool->setFocusPolicy(Qt::NoFocus);
    connect(tool, &QToolButton::clicked, this, slot);
    row->addWidget(tool);
  };
  button("btnFindPrevious", QStringLiteral("\u25B2"), QStringLiteral("Previous (Shift+Enter)"),
         [this] { findNext(FindDirection::Previous); });
  button("btnFindNext", QStringLiteral("\u25BC"), QStringLiteral("Next (Enter)"),
         [this] { findNext(FindDirection::Next); });
  button("btnFindClose", QStringLiteral("\u2715"), QStringLiteral("Close (Esc)"),
         [this] { closeFindBar(); });
  m_findBar->hide();
  layout->addWidget(m_findBar);

  m_lblStatus = new QLabel(this);
  m_lblStatus->setObjectName(QStringLiteral("lblTapeStatus"));
  m_lblStatus->setContentsMargins(4, 1, 4, 1);
  m_lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_lblStatus->hide();
  layout->addWidget(m_lblStatus);
}

// A hidden window is shown through the controller's command. Raising and activating it lets the
// field get the keyboard, and selecting the old text lets typing replace it.
void TTapeForm::showFindBar() {
  if (!isVisible()) m_host.controller().acVuVisibleExecute();
  m_findBar->show();
  raise();
  activateWindow();
  m_edFind->setFocus(Qt::ShortcutFocusReason);
  m_edFind->selectAll();
}

void TTapeForm::closeFindBar() {
  m_findBar->hide();
  m_findWord.clear();
  showTapeState();
  // A disabled list cannot take focus, so the keyboard stays where it is.
  if (m_lbTape->isEnabled()) m_lbTape->setFocus(Qt::OtherFocusReason);
}

bool TTapeForm::findFieldKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return and keypad Enter act alike; Shift searches backwards.
      findNext(event->modifiers().testFlag(Qt::ShiftModifier) ? FindDirection::Previous
                                                              : FindDirection::Next);
      return true;
    case Qt::Key_Escape:
      closeFindBar();
      return true;
    default:
      // Everything else is the field's own: a key typed here never reaches
      // the calculator.
      return false;
  }
}

// The controller picks the line and reports a wrap; the window only words the result. No match
// says "Not found" unless the field is blank or all spaces, a wrap names the end the search
// restarted from, and a plain hit clears the word.
void TTapeForm::findNext(FindDirection direction) {
  const std::optional<FoundLine> found =
      m_host.controller().findLine(m_edFind->text().toStdString(), direction);
  if (!found)
    m_findWord = m_edFind->text().trimmed().isEmpty() ? QString() : QStringLiteral("Not found");
  else if (found->wrapped)
    m_findWord = direction == FindDirection::Next ? QStringLiteral("Wrapped to the top")
                                                  : QStringLiteral("Wrapped to the bottom");
  else
    m_findWord.clear();
  m_host.updateActionStates();
  if (found) m_lbTape->scrollTo(m_model->index(found->line));
}

// The text and the accessibility notice change only when the text differs, so a screen reader
// hears each new status once. Empty text hides the line.
void TTapeForm::showStatus(const QString& text) {
  if (m_lblStatus->text() != text) {
    m_lblStatus->setText(text);
    m_lblStatus->setAccessibleName(text);
    QAccessibleEvent changed(m_lblStatus, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
  m_lblStatus->setVisible(!text.isEmpty());
}

void TTapeForm::showTapeState() {
  const Controller& controller = m_host.controller();
  const QString caption = qs(controller.tapeCaption());
  // The title is elided only when the name changes; resizeEvent covers changes of width. The width
  // left is the window's width less 90 pixels, at least 40: a width of 300 gives 210, and 100
  // gives 40.
  if (caption != m_caption) {
    m_caption = caption;
    setWindowTitle(fontMetrics().elidedText(m_caption, Qt::ElideMiddle,
                                            std::max(width() - kTitleButtonsWidth, 40)));
  }
  // The sum of a selection, else the word of the last find, which lasts until
  // the text looked for changes or the bar closes.
  const QString sum = qs(controller.selectionSumText());
  showStatus(sum.isEmpty() ? m_findWord : sum);
}

void TTapeForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Elides from the stored full name rather than the current title, so widening the window brings
  // back text that was cut.
  if (!m_caption.isEmpty())
    setWindowTitle(fontMetrics().elidedText(m_caption, Qt::ElideMiddle,
                                            std::max(width() - kTitleButtonsWidth, 40)));
}

bool TTapeForm::lbTapeDoubleClick(QMouseEvent* event) {
  // Other buttons, modified clicks and clicks below the last line are left to the view.
  if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) return false;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = m_lbTape->indexAt(at);
  if (!index.isValid()) return false;
  // The columns as the delegate lays them out: on the operator's, the
  // operator is meant.
  const QRect row = m_lbTape->visualRect(index);
  const QFontMetrics metrics = m_lbTape->fontMetrics();
  const TapeRowLayout columns =
      tapeRowLayout(row.width(), metrics.horizontalAdvance(QStringLiteral("sqrtW")),
                    metrics.horizontalAdvance(QLatin1Char('0')),
                    index.data(TapeModel::TapeHasNotesRole).toBool());
  const int x = at.x() - row.left();
  // The operator column is half-open. With operatorLeft 120 and operatorWidth 40, x from 120 to
  // 159 picks the operator, while x 160 picks the number, as does any other place on the line.
  const TapeLinePart part =
      x >= columns.operatorLeft && x < columns.operatorLeft + columns.operatorWidth
          ? TapeLinePart::Operator
          : TapeLinePart::Number;
  m_host.controller().tapeLineDoubleClicked(index.row(), part);
  m_host.updateActionStates();
  return true;
}

TTapeForm::ViewAnchor TTapeForm::viewAnchor() const {
  const QModelIndex current = m_lbTape->currentIndex();
  // Row -1, returned when there is no current line or it is out of sight, makes keepViewAnchor do
  // nothing.
  if (!current.isValid()) return {};
  const QRect line = m_lbTape->visualRect(current);
  // Only a line in sight has a place to keep.
  if (line.bottom() < 0 || line.top() >= m_lbTape->viewport()->height()) return {};
  return {current.row(), line.top()};
}

void TTapeForm::keepViewAnchor(const ViewAnchor& anchor) {
  const int current = m_host.controller().tape().current();
  // Acts only when the anchor's row is still the controller's current line and exists in the
  // model.
  if (anchor.row < 0 || current != anchor.row || current >= m_model->rowCount()) return;
  // The rows the command held back are in the model now: the scroll bar
  // learns the tape's length as the line comes into sight.
  m_lbTape->scrollTo(m_model->index(current));
  const QRect line = m_lbTape->visualRect(m_model->index(current));
  QScrollBar* bar = m_lbTape->verticalScrollBar();
  // The bar moves by how far the line now sits from its old top: an old top of 50 and a new top of
  // 200 move it 150 down, putting the line back at 50. The bar clamps its value, so near an end
  // the line may land elsewhere.
  bar->setValue(bar->value() + line.top() - anchor.top);
}
