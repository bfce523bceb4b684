// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QHash>
#include <QStyledItemDelegate>
#include <optional>

#include "tape/tapecolors.h"

// Paints one tape line: the number right-aligned left of an operator column as
// wide as "sqrtW", a rule under total and error lines, editable numbers and
// operators in green (light green on a selected line), every text grey while
// the list is disabled (the greens and the grey made readable on the palette's
// backgrounds by the core's tapeColors), and a number too wide for its column cut at its left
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

  // The tape's own colours on `palette`.
  static TapeColors colorsFor(const QPalette& palette);
  // The text cut at its left end with "..." in front so that it fits `width`.
  static QString elideLeft(const QString& text, const QFontMetrics& metrics, int width);
  // Line height of a font: the height of "Ay" plus 3.
  static int lineHeight(const QFontMetrics& metrics);

 private:
  // The colours of the palette painted last: a view paints many lines on one
  // palette.
  mutable qint64 m_paletteKey = -1;
  mutable TapeColors m_colors;
  // The widths the columns are measured with ("sqrtW" and a digit) in the font
  // painted last: measuring shapes text, and every line painted needs them.
  mutable std::optional<QFontMetrics> m_measured;
  mutable int m_operatorTextWidth = 0;
  mutable int m_digitWidth = 0;
  // The widths of the numbers painted lately in that font: a line is painted
  // again when the next is appended, and a whole repaint paints the same lines.
  mutable QHash<QString, int> m_numberWidths;
  int numberWidth(const QString& number, const QFontMetrics& metrics) const;
};
