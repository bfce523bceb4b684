// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tapewindow/tapedelegate.h"

#include <QPainter>
#include <algorithm>

#include "tape/taperowlayout.h"
#include "ui/tapewindow/tapemodel.h"

namespace {

// Keeps only the red, green and blue channels (0 to 255 each), so the core's colour code never
// sees the alpha.
Rgb rgbOf(const QColor& colour) {
  const QRgb value = colour.rgb();
  return {std::uint8_t(qRed(value)), std::uint8_t(qGreen(value)), std::uint8_t(qBlue(value))};
}

QColor colorOf(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

// Passes five palette colours, in a fixed order, to the core's tapeColors. paint calls this only
// when the palette's cache key changes, so a repaint of many lines computes the colours once.
TapeColors TapeDelegate::colorsFor(const QPalette& palette) {
  return tapeColors({rgbOf(palette.color(QPalette::Active, QPalette::Base)),
                     rgbOf(palette.color(QPalette::Active, QPalette::Highlight)),
                     rgbOf(palette.color(QPalette::Disabled, QPalette::Base)),
                     rgbOf(palette.color(QPalette::Disabled, QPalette::Highlight)),
                     rgbOf(palette.color(QPalette::Disabled, QPalette::Text))});
}

// "Ay" reaches from the tallest ascender to the lowest descender. For example, a bounding height
// of 15 gives lines of 18 pixels.
int TapeDelegate::lineHeight(const QFontMetrics& metrics) {
  return metrics.boundingRect(QStringLiteral("Ay")).height() + 3;
}

// Drops one more leading character on each try, so the first candidate that fits keeps the most
// trailing digits. With 8-pixel glyphs and width 40, "1234567" (56) becomes "...67" (40). If
// nothing fits, the dots come back alone, even when they exceed the width.
QString TapeDelegate::elideLeft(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const QString dots = QStringLiteral("...");
  for (qsizetype cut = 1; cut < text.size(); ++cut) {
    const QString candidate = dots + text.mid(cut);
    if (metrics.horizontalAdvance(candidate) <= width) return candidate;
  }
  return dots;
}

// The cache is keyed by the number's text. paint clears it whenever the font changes, so every
// width in it belongs to the current font.
int TapeDelegate::numberWidth(const QString& number, const QFontMetrics& metrics) const {
  if (const auto known = m_numberWidths.constFind(number); known != m_numberWidths.cend())
    return *known;
  // The lines of a window's height and a few more: a whole repaint finds
  // every line it paints again.
  if (m_numberWidths.size() >= 512) m_numberWidths.clear();
  // The hash's insert returns an iterator to the stored value, so the width just measured is both
  // kept and returned.
  return *m_numberWidths.insert(number, metrics.horizontalAdvance(number));
}

QSize TapeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), lineHeight(option.fontMetrics)};
}

void TapeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const QRect r = option.rect;
  const QFontMetrics& metrics = option.fontMetrics;
  // A change of font makes the cached widths wrong: both column widths are measured again, and the
  // number widths measured in the old font are dropped.
  if (!m_measured || *m_measured != metrics) {
    m_measured = metrics;
    m_operatorTextWidth = metrics.horizontalAdvance(QStringLiteral("sqrtW"));
    m_digitWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    m_numberWidths.clear();
  }
  // Every row gets its columns from the same inputs: the row width, the two measured widths, and
  // whether the tape has any note at all. This keeps the columns of all rows aligned.
  const TapeRowLayout columns = tapeRowLayout(r.width(), m_operatorTextWidth, m_digitWidth,
                                              index.data(TapeModel::TapeHasNotesRole).toBool());
  const QRect numberRect(r.left(), r.top(), columns.numberWidth, r.height());
  const QRect operatorRect(r.left() + columns.operatorLeft, r.top(), columns.operatorWidth,
                           r.height());

  const bool enabled = option.state.testFlag(QStyle::State_Enabled);
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
  const QColor plain =
      option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  if (option.palette.cacheKey() != m_paletteKey) {
    m_colors = colorsFor(option.palette);
    m_paletteKey = option.palette.cacheKey();
  }
  const QColor grey = colorOf(selected ? m_colors.disabledSelected : m_colors.disabled);
  const QColor green = colorOf(selected ? m_colors.editableSelected : m_colors.editable);
  // A disabled list paints everything grey. Otherwise, editable parts are green and the rest use
  // the palette's text colour.
  auto penFor = [&](bool editable) {
    if (!enabled) return grey;
    return editable ? green : plain;
  };

  // save and restore keep this row's font, pen, brush and clip from reaching whatever the view
  // paints next.
  painter->save();
  painter->setFont(option.font);
  painter->fillRect(r,
                    option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));

  const QString number = index.data(TapeModel::NumberTextRole).toString();
  painter->setPen(penFor(index.data(TapeModel::NumberEditableRole).toBool()));
  // The number is measured against its column minus a 4-pixel gap before the operator, and cut at
  // its left end only when it does not fit.
  const int numberSpace = numberRect.width() - 4;
  painter->drawText(numberRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                    numberWidth(number, metrics) <= numberSpace
                        ? number
                        : elideLeft(number, metrics, numberSpace));

  const QColor operatorColor = penFor(index.data(TapeModel::OperatorEditableRole).toBool());
  painter->setPen(operatorColor);
  // The operator text starts 4 pixels in, so its rectangle overhangs the column; the clip stops a
  // long operator from running into the note.
  painter->setClipRect(operatorRect);
  painter->drawText(QRect(operatorRect.left() + 4, r.top(), operatorRect.width(), r.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(TapeModel::OperatorTextRole).toString());
  painter->setClipping(false);

  const QString note = index.data(TapeModel::NoteTextRole).toString();
  // The note's colour comes from noteColor, which is given the row's text colour and background.
  if (columns.noteWidth > 0 && !note.isEmpty()) {
    const QColor background =
        option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    painter->setPen(enabled ? colorOf(noteColor(rgbOf(plain), rgbOf(background))) : grey);
    painter->drawText(QRect(r.left() + columns.noteLeft, r.top(), columns.noteWidth, r.height()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      metrics.elidedText(note, Qt::ElideRight, columns.noteWidth));
  }

  if (!note.isEmpty()) {
    // The note mark: a small corner at the line's right end, at every width,
    // so that a line with a note stands out where its note does not fit.
    const int size = std::max(4, r.height() / 3);
    // r.right() is the rect's last pixel, so adding 1 puts the triangle flush with the row's right
    // edge.
    const QPointF corner[] = {QPointF(r.right() + 1 - size, r.top()),
                              QPointF(r.right() + 1, r.top()),
                              QPointF(r.right() + 1, r.top() + size)};
    painter->setPen(Qt::NoPen);
    painter->setBrush(enabled ? plain : grey);
    painter->drawPolygon(corner, 3);
  }

  if (index.data(TapeModel::RuleRole).toBool()) {
    // The pen width of 0 draws a one-pixel line, two pixels above the row's bottom, in the
    // operator's colour.
    const int y = r.top() + r.height() - 2;
    painter->setPen(QPen(operatorColor, 0));
    painter->drawLine(r.left(), y, r.left() + r.width() - 1, y);
  }
  painter->restore();
}
