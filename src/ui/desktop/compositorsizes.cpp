// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/compositorsizes.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include "ui/desktop/windowplacement.h"

namespace {

// Set on a window whose size was fixed: it undoes a maximize.
constexpr const char* kWasFixed = "numarillSizeWasFixed";

// Only top-level windows of kinds the compositor may resize count; pop-ups, tool tips, splash
// screens and sub-windows keep their sizes.
bool isCompositorWindow(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::SubWindow:
      return false;
    default:
      return true;
  }
}

}  // namespace

// A layout whose constraint is fixed, maximum or min-and-max sets the window's maximum again each
// time it activates, so it is first dropped to a minimum-only constraint; then the maximum itself
// is lifted.
bool liftMaximumSize(QWidget* window) {
  bool fixed = false;
  if (QLayout* layout = window->layout()) {
    switch (layout->sizeConstraint()) {
      case QLayout::SetFixedSize:
      case QLayout::SetMaximumSize:
      case QLayout::SetMinAndMaxSize:
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        fixed = true;
        break;
      default:
        break;
    }
  }
  // A cap in either direction counts: a window capped only in height also reports true.
  if (window->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    fixed = true;
  }
  return fixed;
}

void CompositorSizes::install(QObject* application) {
  if (platformPlacesWindows()) return;
  application->installEventFilter(new CompositorSizes(application));
}

bool CompositorSizes::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!isCompositorWindow(widget)) return false;
  // The property is set only when something was lifted, and nothing here clears it again.
  const auto lift = [](QWidget* window) {
    if (liftMaximumSize(window)) window->setProperty(kWasFixed, true);
  };
  switch (event->type()) {
    case QEvent::Show: {
      // Before the window is mapped; and once more after the window's own
      // show handling, which may fix its size again (QMessageBox does).
      lift(widget);
      // The QPointer skips the queued call when the window is deleted before the event loop
      // reaches it.
      QMetaObject::invokeMethod(
          widget,
          [window = QPointer<QWidget>(widget), lift] {
            if (window) lift(window);
          },
          Qt::QueuedConnection);
      break;
    }
    case QEvent::WindowStateChange:
      // Queued, so the window first meets the maximize with a frame of the asked size and only
      // then goes back to its normal size.
      if (widget->property(kWasFixed).toBool() &&
          (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QMetaObject::invokeMethod(widget, &QWidget::showNormal, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return false;
}
