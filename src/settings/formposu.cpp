/*
 * Converts between Qt widgets and the placement records and contexts the settings core works with.
 * frameMargins and frameRect give a window's outer frame rectangle even before it is shown.
 * placementOf turns that frame into a record, and placementContextOf gathers it with the screens
 * and the work area. applyPlacement moves a window back, and sizes it, from a record.
 * restoreWindowPlacement chains these: it builds the context, lets RestorePlacement compute a
 * record from the settings file, and applies the result.
 */
#include "settings/formposu.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QMargins frameMargins(QWidget* form) {
  // winId() creates the platform window when there is none yet, because only a QWindow reports
  // frame margins; without one the margins are zero.
  if (!form->windowHandle()) form->winId();
  const QWindow* window = form->windowHandle();
  return window ? window->frameMargins() : QMargins();
}

QRect frameRect(QWidget* form) {
  // For a window not shown yet, the frame is built from pos() and the client size grown by the
  // margins.
  if (form->isVisible()) return form->frameGeometry();
  return QRect(form->pos(), form->size().grownBy(frameMargins(form)));
}

WindowPlacement placementOf(QWidget* form) {
  const Qt::WindowStates state = form->windowState();
  QRect frame = frameRect(form);
  // A minimised, maximised or full-screen window stores its normal geometry instead, so the record
  // keeps the size the window returns to.
  if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
    frame = form->normalGeometry().marginsAdded(frameMargins(form));
  WindowPlacement placement;
  placement.left = frame.left();
  placement.top = frame.top();
  // Right and bottom are one past the last pixel: a frame at x 10 with width 300 stores right 310.
  placement.right = frame.left() + frame.width();
  placement.bottom = frame.top() + frame.height();
  placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
  placement.showCmd = (state & Qt::WindowMinimized)   ? ShowState::Minimized
                          : (state & Qt::WindowMaximized) ? ShowState::Maximized
                                                          : ShowState::Normal;
  placement.flags = 0;
  return placement;
}

QtPlacementContext placementContextOf(QWidget* form) {
  QtPlacementContext qt;
  for (QScreen* screen : QGuiApplication::screens())
    qt.screens.push_back(toRect(screen->geometry()));
  QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  const QRect frame = frameRect(form);
  qt.context.width = frame.width();
  qt.context.height = frame.height();
  qt.context.current = placementOf(form);
  qt.context.workArea = toRect(screen->availableGeometry());
  qt.context.screens = qt.screens;
  return qt;
}

void applyPlacement(QWidget* form, const WindowPlacement& placement, PlacementSize size) {
  form->move(placement.left, placement.top);
  if (size == PlacementSize::WithSize) {
    const QMargins margins = frameMargins(form);
    // The record holds the frame, so the client size is its width and height less the margins, and
    // is never made smaller than the widget's minimum size.
    const QSize client(placement.right - placement.left - margins.left() - margins.right(),
                       placement.bottom - placement.top - margins.top() - margins.bottom());
    form->resize(client.expandedTo(form->minimumSize()));
  }
}

void restoreWindowPlacement(const IniFile& ini, QWidget* form, PlacementSize size) {
  const QtPlacementContext qt = placementContextOf(form);
  applyPlacement(form, RestorePlacement(ini, form->objectName().toStdString(), size, qt.context),
                 size);
}
