#include "settings/formposu.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "settings/inifile.h"

namespace {

// The height of the strip along a window's top edge that must stay on a screen
// so that the window can be dragged back.
constexpr int kTitleHeight = 24;

QScreen* screenOf(const QWidget* form) {
  QScreen* screen = form->screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

QMargins frameMargins(QWidget* form) {
  // The platform window knows its decoration once it exists; it is created for
  // this if need be (the window is not shown).
  if (!form->windowHandle()) form->winId();
  const QWindow* window = form->windowHandle();
  return window ? window->frameMargins() : QMargins();
}

QRect frameRect(QWidget* form) {
  if (form->isVisible()) return form->frameGeometry();
  return QRect(form->pos(), form->size().grownBy(frameMargins(form)));
}

QRect reachableRect(const QRect& frame, const QList<QRect>& screens, const QRect& available) {
  const QRect title(frame.left(), frame.top(), frame.width(),
                    std::min(kTitleHeight, frame.height()));
  for (const QRect& screen : screens)
    if (screen.intersects(title)) return frame;
  QRect moved = frame;
  moved.moveLeft(std::clamp(frame.left(), available.left(),
                            std::max(available.left(), available.right() + 1 - frame.width())));
  moved.moveTop(std::clamp(frame.top(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - frame.height())));
  return moved;
}

WindowPlacement placementOf(QWidget* form) {
  const Qt::WindowStates state = form->windowState();
  QRect frame = frameRect(form);
  if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
    frame = form->normalGeometry().marginsAdded(frameMargins(form));
  WindowPlacement placement;
  placement.left = frame.left();
  placement.top = frame.top();
  placement.right = frame.left() + frame.width();
  placement.bottom = frame.top() + frame.height();
  placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
  placement.showCmd = (state & Qt::WindowMinimized) ? 2 : (state & Qt::WindowMaximized) ? 3 : 1;
  placement.flags = 0;
  return placement;
}

void RestorePlacement(const std::filesystem::path& iniPath, QWidget* form, PlacementSize size) {
  QScreen* screen = screenOf(form);
  const QRect available = screen->availableGeometry();
  const QMargins margins = frameMargins(form);
  QRect frame = frameRect(form);
  // Centred on the work area: the place without stored values.
  frame.moveLeft((available.width() - frame.width()) / 2 + available.left());
  frame.moveTop((available.height() - frame.height()) / 2 + available.top());

  WindowPlacement current = placementOf(form);
  current.left = frame.left();
  current.top = frame.top();
  current.right = frame.left() + frame.width();
  current.bottom = frame.top() + frame.height();
  const IniFile ini(iniPath);
  const WindowPlacement stored =
      readPlacement(ini, placementSection(form->objectName().toStdString()), current, size);
  QRect wanted(stored.left, stored.top, frame.width(), frame.height());
  if (size == PlacementSize::WithSize)
    wanted.setSize(
        {std::max(stored.right - stored.left, 1), std::max(stored.bottom - stored.top, 1)});

  QList<QRect> screens;
  for (QScreen* each : QGuiApplication::screens()) screens.append(each->geometry());
  wanted = reachableRect(wanted, screens, available);

  form->move(wanted.topLeft());
  if (size == PlacementSize::WithSize) {
    const QSize client = wanted.marginsRemoved(margins).size();
    form->resize(client.expandedTo(form->minimumSize()));
  }
}

void SavePlacement(const std::filesystem::path& iniPath, QWidget* form, PlacementSize size) {
  IniFile ini(iniPath);
  writePlacement(ini, placementSection(form->objectName().toStdString()), placementOf(form), size);
}
