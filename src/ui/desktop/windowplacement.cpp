// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Keeps a window's placement until the platform has framed it, then places the
// frame exactly. A child of the window, found by its type.
class FramePlacer : public QObject {
 public:
  FramePlacer(QWidget* form, std::function<WindowPlacement()> compute, PlacementSize size,
              std::function<void()> framed)
      : m_form(form),
        m_compute(std::move(compute)),
        m_framedCallback(std::move(framed)),
        m_size(size) {
    // Computed before it becomes the window's child, which frameRect() asks.
    m_placement = m_compute();
    // m_given keeps the first computed placement for good; placementOf hands it to keptInPlace
    // where the platform places windows itself.
    m_given = m_placement;
    setParent(form);
    // The filter on the form catches its Show event, when the platform window exists, so the
    // QWindow can then be watched for its Expose event.
    form->installEventFilter(this);
  }

  const WindowPlacement& placement() const { return m_placement; }
  const WindowPlacement& given() const { return m_given; }

  // Before the platform window exists a top-level's position is its frame's.
  void placeBeforeShow() {
    // normalRect yields the frame rectangle, and move() sets the frame's position because no
    // platform window exists yet.
    const Rect frame = normalRect(m_placement);
    m_form->move(frame.left, frame.top);
    if (m_size == PlacementSize::WithSize) {
      // With size, the client size is the frame minus the assumed margins, and never below the
      // form's minimum size.
      const Rect client = clientRectOf(frame, frameMarginsOr(std::nullopt));
      m_form->resize(QSize(client.width(), client.height()).expandedTo(m_form->minimumSize()));
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Show arrives at the form and Expose at its QWindow, so the two are watched separately;
    // m_watchingWindow keeps a later Show from installing the filter twice.
    if (watched == m_form && event->type() == QEvent::Show && m_form->windowHandle() &&
        !m_watchingWindow) {
      m_form->windowHandle()->installEventFilter(this);
      m_watchingWindow = true;
    } else if (watched == m_form->windowHandle() && event->type() == QEvent::Expose && !m_framed &&
               m_form->windowHandle()->isExposed()) {
      // Set before the callback and the placement, so only the first exposure places the frame and
      // later exposures do nothing.
      m_framed = true;
      if (m_framedCallback) m_framedCallback();
      placeFramed();
    }
    // Returning false passes every event on to its target unchanged.
    return false;
  }

 private:
  void placeFramed() {
    // Asked again: placementContextOf now sees an exposed window and uses the margins the window
    // manager reported.
    m_placement = m_compute();
    const QMargins m = frameMargins(m_form);
    Rect client = clientRectOf(normalRect(m_placement), {m.left(), m.top(), m.right(), m.bottom()});
    // Without size, the placement gives only the position, and the form keeps its current width
    // and height.
    if (m_size == PlacementSize::WithoutSize)
      client = Rect::fromSize(client.left, client.top, m_form->width(), m_form->height());
    QRect wanted = toQRect(client);
    wanted.setSize(wanted.size().expandedTo(m_form->minimumSize()));
    // Wayland places windows itself: there only the size is the program's.
    if (!platformPlacesWindows()) wanted.moveTopLeft(m_form->geometry().topLeft());
    // setGeometry is called only on a real change, so an already correct window is neither moved
    // nor resized.
    if (m_form->geometry() != wanted) m_form->setGeometry(wanted);
  }

  QWidget* m_form;
  std::function<WindowPlacement()> m_compute;
  std::function<void()> m_framedCallback;
  PlacementSize m_size;
  WindowPlacement m_placement;
  WindowPlacement m_given;
  bool m_watchingWindow = false;
  bool m_framed = false;
};

// (A class without Q_OBJECT: findChild() would match any child.)
FramePlacer* placerOf(QWidget* form) {
  // dynamic_cast singles out the FramePlacer among the form's children; the first one found is
  // returned, and null when there is none.
  for (QObject* child : form->children()) {
    if (auto* placer = dynamic_cast<FramePlacer*>(child)) return placer;
  }
  return nullptr;
}

}  // namespace

bool platformPlacesWindows() {
  // Any platform name starting with "wayland" counts as placing windows itself; every other
  // platform returns true.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QMargins frameMargins(QWidget* form) {
  const QWindow* window = form->windowHandle();
  return window ? window->frameMargins() : QMargins();
}

QRect frameRect(QWidget* form) {
  if (form->windowHandle()) return form->frameGeometry();
  // Not made yet: where it is going.
  if (const FramePlacer* placer = placerOf(form)) {
    const Rect frame = normalRect(placer->placement());
    // Its client area, at its own size, in a frame of the margins assumed until
    // the window manager reports them.
    const Rect framed = frameRectOf(Rect::fromSize(0, 0, form->width(), form->height()),
                                    frameMarginsOr(std::nullopt));
    // The position comes from the pending placement, the size from the form's current size plus
    // the assumed margins.
    return {frame.left, frame.top, framed.width(), framed.height()};
  }
  // Neither a platform window nor a pending placer: the widget's own geometry.
  return form->geometry();
}

WindowPlacement placementOf(QWidget* form) {
  const Qt::WindowStates state = form->windowState();
  QRect frame = frameRect(form);
  // A minimised, maximised or full-screen window is recorded by its normal rectangle;
  // normalGeometry is the client area, so the frame margins are added to give the frame.
  if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
    frame = form->normalGeometry().marginsAdded(frameMargins(form));
  WindowPlacement placement;
  placement.left = frame.left();
  placement.top = frame.top();
  // Right and bottom are exclusive: a frame at left 100 and 300 wide gives right 400.
  placement.right = frame.left() + frame.width();
  placement.bottom = frame.top() + frame.height();
  placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
  // Full screen without the maximised flag is recorded as Normal.
  placement.showCmd = (state & Qt::WindowMinimized)   ? ShowState::Minimized
                      : (state & Qt::WindowMaximized) ? ShowState::Maximized
                                                      : ShowState::Normal;
  placement.flags = 0;
  // On Wayland the reported position is not the window's, so keptInPlace gets the placement first
  // given.
  if (const FramePlacer* placer = placerOf(form); placer && !platformPlacesWindows())
    return keptInPlace(placement, placer->given());
  return placement;
}

QtPlacementContext placementContextOf(QWidget* form) {
  QtPlacementContext qt;
  for (QScreen* screen : QGuiApplication::screens())
    qt.screens.push_back(toRect(screen->availableGeometry()));
  QScreen* screen = QGuiApplication::primaryScreen();
  // The frame's size: the window manager's margins once the window is framed
  // (Qt reads them from _NET_FRAME_EXTENTS on X11), assumed ones before.
  const QWindow* window = form->windowHandle();
  std::optional<Margins> reported;
  // Margins are taken from the window only once it is exposed; before that
  // frameMarginsOr(std::nullopt) supplies assumed ones.
  if (window && window->isExposed()) {
    const QMargins m = window->frameMargins();
    reported = Margins{m.left(), m.top(), m.right(), m.bottom()};
  }
  const Rect frame =
      frameRectOf(Rect::fromSize(0, 0, form->width(), form->height()), frameMarginsOr(reported));
  qt.context.width = frame.width();
  qt.context.height = frame.height();
  const QSize least = form->minimumSize();
  const Rect leastFrame =
      frameRectOf(Rect::fromSize(0, 0, least.width(), least.height()), frameMarginsOr(reported));
  qt.context.minimumWidth = leastFrame.width();
  qt.context.minimumHeight = leastFrame.height();
  qt.context.current = {};
  // This platform has no minimised or maximised positions, so they are -1.
  qt.context.current.minX = qt.context.current.minY = -1;
  qt.context.current.maxX = qt.context.current.maxY = -1;
  // Without a primary screen the work area is an empty Rect.
  qt.context.workArea = screen ? toRect(screen->availableGeometry()) : Rect{};
  qt.context.screens = qt.screens;
  return qt;
}

void placeFrame(QWidget* form, const std::function<WindowPlacement()>& compute, PlacementSize size,
                const std::function<void()>& framed) {
  // An earlier placer for the same form is deleted first, so a form has at most one and placerOf
  // finds the current one.
  delete placerOf(form);
  // The placer makes itself the form's child in its constructor, so the form owns it.
  auto* placer = new FramePlacer(form, compute, size, framed);
  placer->placeBeforeShow();
}

WindowPlacement restoreWindowPlacement(const StoredPlacement& stored, QWidget* form,
                                       PlacementSize size) {
  placeFrame(
      form,
      [form, stored, size] {
        // stored is captured by value, so the lambda is still valid when it is called again at the
        // first exposure.
        return RestorePlacement(stored, size, placementContextOf(form).context);
      },
      size);
  // placeFrame has just made the placer, so placerOf finds it; its placement is the one computed
  // before showing.
  return placerOf(form)->placement();
}
