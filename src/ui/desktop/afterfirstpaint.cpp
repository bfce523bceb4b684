// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/afterfirstpaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Watches one widget for its first paint and then goes.
class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QWidget* widget, QObject* context, std::function<void()> work)
      : QObject(widget), m_context(context), m_work(std::move(work)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_context) {
      // A widget is painted while its window is painted; the frame is handed to
      // the window system when the painting ends, before the event loop runs
      // the timer.
      watched->removeEventFilter(this);
      QTimer::singleShot(0, m_context, std::move(m_work));
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QObject> m_context;
  std::function<void()> m_work;
};

}  // namespace

void afterFirstPaint(QWidget* widget, QObject* context, std::function<void()> work) {
  new FirstPaintWatcher(widget, context, std::move(work));
}
