// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tapewindow/tapescrollbar.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TapeScrollBar::TapeScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

TapeScrollBar::Look TapeScrollBar::look() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
          size(), minimum() == maximum(), value() == minimum(), value() == maximum()};
}

void TapeScrollBar::sliderChange(SliderChange change) {
  if (change == SliderOrientationChange || !m_painted ||
      style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
    QScrollBar::sliderChange(change);
    return;
  }
  // A new line changes the range first and the value after it: the look is
  // compared when both are made. A window paints at low priority, after this
  // comparison.
  if (m_comparePending) return;
  m_comparePending = true;
  QMetaObject::invokeMethod(this, &TapeScrollBar::repaintIfChanged, Qt::QueuedConnection);
}

void TapeScrollBar::repaintIfChanged() {
  m_comparePending = false;
  if (!m_painted || look() != *m_painted) update();
}

void TapeScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (event->rect().contains(rect()))
    m_painted = look();
  else
    m_painted.reset();
}
