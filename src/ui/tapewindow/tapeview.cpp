// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tapewindow/tapeview.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/tapewindow/tapedelegate.h"
#include "ui/tapewindow/tapescrollbar.h"

// Every override below answers from the row height alone and calls the
// QAbstractItemView implementations, never QListView's, whose layout would
// walk every row.

TapeListView::TapeListView(QWidget* parent) : QListView(parent) {
  // The tape scroll bar repaints only when the slider's place, length, size or end state differs
  // from its last full paint, so appends that leave its pixels unchanged cost no repaint.
  setVerticalScrollBar(new TapeScrollBar(this));
  setUniformItemSizes(true);
  // Per-pixel scrolling makes the scroll bar's value a pixel offset. Row r's top is then r × row
  // height minus that value, which visualRect, indexAt, paintEvent and setSelection all compute.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int TapeListView::rowHeight() const {
  // Measured once per font: the measure shapes text, and every row inserted,
  // painted or hit asks for it.
  if (m_rowHeight == 0) m_rowHeight = TapeDelegate::lineHeight(fontMetrics());
  return m_rowHeight;
}

// Without a model the count is 0, and every caller returns early on it.
int TapeListView::rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

void TapeListView::setModel(QAbstractItemModel* newModel) {
  QListView::setModel(newModel);
  // Removals get no layout pass here, so after each one the scroll range is recomputed and the
  // whole viewport repainted.
  if (newModel)
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, [this] {
      updateGeometries();
      viewport()->update();
    });
}

QRect TapeListView::visualRect(const QModelIndex& index) const {
  // Only direct children of the root are rows; any other index gets an empty rectangle, which
  // callers read as out of sight.
  if (!index.isValid() || index.parent() != rootIndex()) return {};
  const int height = rowHeight();
  return {0, index.row() * height - verticalOffset(), viewport()->width(), height};
}

void TapeListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  // A tape just opened has replaced every row; the scroll bar learns the new
  // length only at the next layout, and would hold the view at the top.
  updateGeometries();
  const int height = rowHeight();
  const int top = index.row() * height;
  const int view = viewport()->height();
  int value = verticalScrollBar()->value();
  switch (hint) {
    case EnsureVisible:
      // EnsureVisible moves the view only as far as needed. With height 16, viewport 160, value 0
      // and row 20, top is 320; 336 exceeds 160, so the value becomes 176 and the row's bottom
      // meets the viewport's bottom.
      if (top < value)
        value = top;
      else if (top + height > value + view)
        value = top + height - view;
      break;
    case PositionAtTop:
      value = top;
      break;
    case PositionAtBottom:
      value = top + height - view;
      break;
    case PositionAtCenter:
      // With viewport 160 and height 16 the row's top sits 72 pixels down. A value below 0 or past
      // the maximum is bounded by the scroll bar's setValue.
      value = top - (view - height) / 2;
      break;
  }
  verticalScrollBar()->setValue(value);
}

QModelIndex TapeListView::indexAt(const QPoint& point) const {
  // A point above the viewport has no index, even when rows lie scrolled off above it.
  if (point.y() < 0 || !model()) return {};
  // Integer division maps each pixel band to its row: with height 16 and offset 40, y 0 gives row
  // 2.
  const int row = (point.y() + verticalOffset()) / rowHeight();
  if (row >= rows()) return {};
  return model()->index(row, 0, rootIndex());
}

QModelIndex TapeListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = rows();
  if (count == 0) return {};
  // With no current line, movement counts from row 0, so Down goes to row 1.
  const int current = currentIndex().isValid() ? currentIndex().row() : 0;
  // A page is the number of whole rows in sight, at least 1, so Page Up and Page Down always move
  // when the viewport is shorter than a row.
  const int page = std::max(1, viewport()->height() / rowHeight());
  int row = current;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      row = current - 1;
      break;
    case MoveDown:
    case MoveNext:
      row = current + 1;
      break;
    case MovePageUp:
      row = current - page;
      break;
    case MovePageDown:
      row = current + page;
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = count - 1;
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  // Clamping bounds every move: Up on row 0 stays on row 0, and Page Down from row 5 by 10 on 8
  // rows stops at row 7.
  return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

int TapeListView::verticalOffset() const { return verticalScrollBar()->value(); }

void TapeListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
  const int count = rows();
  if (count == 0) return;
  const QRect area = rect.normalized();
  const int height = rowHeight();
  // A drag past the last row selects through the last row, and one above the first starts at row
  // 0.
  const int first = std::clamp((area.top() + verticalOffset()) / height, 0, count - 1);
  const int last = std::clamp((area.bottom() + verticalOffset()) / height, 0, count - 1);
  const QModelIndex root = rootIndex();
  selectionModel()->select(
      QItemSelection(model()->index(first, 0, root), model()->index(last, 0, root)), flags);
}

QRegion TapeListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const int height = rowHeight();
  const QRect view = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    // A range covers bottom − top + 1 rows. Clipping to the viewport drops any part that is
    // scrolled away.
    const QRect rect(0, range.top() * height - verticalOffset(), view.width(),
                     (range.bottom() - range.top() + 1) * height);
    const QRect shown = rect.intersected(view);
    if (!shown.isEmpty()) region += shown;
  }
  return region;
}

void TapeListView::paintEvent(QPaintEvent* event) {
  const int count = rows();
  if (count == 0) return;
  QPainter painter(viewport());
  const int height = rowHeight();
  // Only rows crossing the exposed rectangle are painted, so the cost follows the viewport's
  // height, not the tape's length. With rect 0–159, offset 40 and height 16, rows 2 to 12 are
  // painted.
  const int first = std::max(0, (event->rect().top() + verticalOffset()) / height);
  const int last = std::min(count - 1, (event->rect().bottom() + verticalOffset()) / height);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // Selection and focus are taken out of the shared state and set again for each row.
  const QStyle::State base = option.state & ~(QStyle::State_Selected | QStyle::State_HasFocus);
  const QItemSelectionModel* selection = selectionModel();
  const QModelIndex current = currentIndex();
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0, rootIndex());
    option.rect = visualRect(index);
    option.state = base;
    if (selection && selection->isSelected(index)) option.state |= QStyle::State_Selected;
    // Only the current row, and only while the list has focus, is drawn with the focus state.
    if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
    itemDelegate()->paint(&painter, option, index);
  }
}

void TapeListView::updateGeometries() {
  const int height = rowHeight();
  const int view = viewport()->height();
  verticalScrollBar()->setSingleStep(height);
  verticalScrollBar()->setPageStep(view);
  // A million lines of 16 pixels stay far below the scroll bar's integer range.
  const qint64 total = qint64(rows()) * height;
  // The maximum is total minus viewport, never below 0, so a tape shorter than the viewport has no
  // range. A million rows of 16 pixels is 16,000,000.
  verticalScrollBar()->setRange(0, int(std::clamp<qint64>(total - view, 0, INT_MAX)));
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
}

// Skips QListView's layout, which would walk every row.
void TapeListView::doItemsLayout() { QAbstractItemView::doItemsLayout(); }

// The viewport's pixels are moved, and only the uncovered strip reaches paintEvent.
void TapeListView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void TapeListView::resizeEvent(QResizeEvent* event) {
  // The current line comes into sight when the list is first laid out (a tape
  // opened before the window showed), and stays in sight when the height
  // changes if it was in sight before.
  const QModelIndex current = currentIndex();
  const int oldHeight = event->oldSize().height();
  const int top = visualRect(current).top();
  // A negative old height marks the first layout. Otherwise the current line counts as in sight
  // when its top lay within the old viewport height.
  const bool currentInSight = current.isValid() && (oldHeight < 0 || (top >= 0 && top < oldHeight));
  QAbstractItemView::resizeEvent(event);
  if (currentInSight) scrollTo(current);
  // The right-aligned columns follow the new width.
  viewport()->update();
}

void TapeListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  updateGeometries();
  // Only the inserted rows are repainted, and only when in sight; a line appended below the view
  // repaints no row.
  const QRect added = visualRect(model()->index(start, 0, rootIndex()))
                          .united(visualRect(model()->index(end, 0, rootIndex())));
  if (added.intersects(viewport()->rect())) viewport()->update(added);
}

void TapeListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void TapeListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TapeListView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
}

void TapeListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
#if QT_CONFIG(accessibility)
  // The focus event names the current row as its child, so a screen reader can announce the line
  // moved to.
  if (QAccessible::isActive() && current.isValid() && hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
  }
#endif
}

void TapeListView::changeEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FontChange || type == QEvent::StyleChange ||
      type == QEvent::ScreenChangeInternal)
    m_rowHeight = 0;
  QAbstractItemView::changeEvent(event);
  if (type == QEvent::FontChange) {
    // A new font changes the row height, so the scroll range and every painted row must follow it.
    updateGeometries();
    viewport()->update();
  }
}
