// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <optional>

// The tape list's scroll bar. Each line appended to the tape lengthens its range
// and then moves its value to the new end, and a scroll bar repaints itself
// whole for each such change; on a long tape the slider keeps its pixels
// through thousands of lines. This one compares, once the changes of a key are
// made and before the window paints, what it would show with what it painted
// last (the slider's place and length, its size, whether the range is empty and
// whether the value stands at either end, where some styles grey an arrow),
// and repaints only when they differ. Styles with transient scroll bars animate
// on every move and are left to do so.
class TapeScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit TapeScrollBar(QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Look {
    QRect slider;
    QSize size;
    bool empty = false;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  void repaintIfChanged();

  // What the last paint of the whole bar showed; none after a paint of a part.
  std::optional<Look> m_painted;
  bool m_comparePending = false;
};
