// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>

// The tape window's list: rows of one height, extended selection, no keyboard
// search (typed keys belong to the calculator).
//
// It is a QListView to screen readers and to Qt's accessibility layer (a list of
// rows named by the model), but it lays out nothing itself: row r lies at
// r × row height, so appending a line, moving the selection or painting costs
// the same on a tape of a million lines as on an empty one. (QListView lays out
// every row again whenever one is inserted.)
class TapeListView : public QListView {
  Q_OBJECT

 public:
  explicit TapeListView(QWidget* parent = nullptr);

  int rowHeight() const;

  void setModel(QAbstractItemModel* model) override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void doItemsLayout() override;
  void keyboardSearch(const QString&) override {}

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void changeEvent(QEvent* event) override;

 private:
  int rows() const;
  // The row height of the current font; 0 until measured.
  mutable int m_rowHeight = 0;
};
