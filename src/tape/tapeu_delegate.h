#pragma once

#include <QStyledItemDelegate>

// Paints one tape line: the number right-aligned left of an operator column as
// wide as "sqrtW", a rule under total and error lines, editable numbers and
// operators in green (light green on a selected line), every text grey while
// the list is disabled, and a number too wide for its column cut at its left
// end behind three dots so that its last digits stay visible. What is drawn
// comes from the model's roles; the delegate decides nothing.
class TapeDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The height of "Ay" in the view's font plus 3 pixels.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Green of an editable part, and its light green on a selected line.
  static QColor editableColor(bool selected);
  // The text cut at its left end with "..." in front so that it fits `width`.
  static QString elideLeft(const QString& text, const QFontMetrics& metrics, int width);
  // Line height of a font: the height of "Ay" plus 3.
  static int lineHeight(const QFontMetrics& metrics);
};
