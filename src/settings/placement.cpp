// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>
#include <cstdint>

#include "settingskeys.h"

namespace {

// Stored values are any 32-bit integers: sums and differences of them are taken
// in 64 bits, so that no value of the file can overflow them.
using Wide = std::int64_t;

// Holds the same edges as Rect in 64 bits, so that left + width built from stored values cannot
// overflow.
struct WideRect {
  Wide left;
  Wide top;
  Wide right;
  Wide bottom;
};

Wide overlap(Wide from1, Wide to1, Wide from2, Wide to2) {
  return std::max<Wide>(0, std::min(to1, to2) - std::max(from1, from2));
}

bool reachable(const WideRect& w, std::span<const Rect> screens) {
  const Wide width = w.right - w.left;
  const Wide height = w.bottom - w.top;
  // An empty or inverted rectangle is never reachable, so reachableRect moves it.
  if (width <= 0 || height <= 0) return false;
  // For a window 20 wide the grab is all 20 pixels. The strip runs from the top down by 24, or by
  // the whole height when that is less.
  const Wide grab = std::min<Wide>(MinimumGrabWidth, width);
  const Wide stripBottom = w.top + std::min<Wide>(TitleStripHeight, height);
  // One screen must hold both the horizontal grab and part of the strip. Parts on two screens do
  // not add up.
  for (const Rect& screen : screens) {
    if (overlap(w.left, w.right, screen.left, screen.right) >= grab &&
        overlap(w.top, stripBottom, screen.top, screen.bottom) > 0)
      return true;
  }
  return false;
}

// The start of a span of `size` moved by the least distance into the area from
// `from` to `to`; a span larger than the area starts where the area starts.
Wide keepInside(Wide start, Wide size, Wide from, Wide to) {
  // Also keeps clamp's lower bound at or below its upper bound. For example, start 900 and size
  // 300 in 0..1000 give clamp(900, 0, 700) = 700, and size 1200 gives 0.
  if (size >= to - from) return from;
  return std::clamp(start, from, to - size);
}

Rect reachableRect(const WideRect& w, const Rect& workArea, std::span<const Rect> screens) {
  const Wide width = w.right - w.left;
  const Wide height = w.bottom - w.top;
  if (reachable(w, screens)) {
    // The edges came from int Rect fields, so they narrow back unchanged.
    return {int(w.left), int(w.top), int(w.right), int(w.bottom)};
  }
  const Wide left = keepInside(w.left, width, workArea.left, workArea.right);
  const Wide top = keepInside(w.top, height, workArea.top, workArea.bottom);
  return {int(left), int(top), int(left + width), int(top + height)};
}

// A stored extent if it can be a window's, else the window's own one.
Wide sizeOr(Wide stored, int own) {
  // A stored width of 0, a negative width or 40000 falls back to the window's own width.
  return stored >= 1 && stored <= MaximumWindowSize ? stored : own;
}

// The work area that holds the largest part of the window; `fallback` when it
// lies on none.
Rect workAreaHolding(const WideRect& w, std::span<const Rect> workAreas, const Rect& fallback) {
  // Starting at 0 means only an area that covers some of the window can replace `fallback`.
  // Because the test is strictly greater, a tie keeps the earlier area.
  Wide best = 0;
  Rect chosen = fallback;
  for (const Rect& area : workAreas) {
    const Wide covered = overlap(w.left, w.right, area.left, area.right) *
                         overlap(w.top, w.bottom, area.top, area.bottom);
    if (covered > best) {
      best = covered;
      chosen = area;
    }
  }
  return chosen;
}

// The window moved by the least distance wholly onto the work area; a window
// larger than the area starts at its edge, and with `cut` takes its extent.
Rect whollyOn(const WideRect& w, const Rect& workArea, bool cut) {
  Wide width = w.right - w.left;
  Wide height = w.bottom - w.top;
  // Without `cut` the size is kept, and keepInside sets an oversized window at the area's left or
  // top edge.
  if (cut) {
    width = std::min<Wide>(width, workArea.width());
    height = std::min<Wide>(height, workArea.height());
  }
  const Wide left = keepInside(w.left, width, workArea.left, workArea.right);
  const Wide top = keepInside(w.top, height, workArea.top, workArea.bottom);
  return {int(left), int(top), int(left + width), int(top + height)};
}

void setNormalRect(WindowPlacement& p, const Rect& r) {
  p.left = r.left;
  p.top = r.top;
  p.right = r.right;
  p.bottom = r.bottom;
}

}  // namespace

// For a work area 0..1000 and a width of 1200, (1000 - 1200) / 2 = -100, so the left edge is -100.
Rect centeredRect(const Rect& workArea, int width, int height) {
  // Integer division truncates toward zero, also for a window larger than the
  // work area.
  return Rect::fromSize((workArea.width() - width) / 2 + workArea.left,
                        (workArea.height() - height) / 2 + workArea.top, width, height);
}

Rect besideMainWindow(const Rect& mainWindow, int height) {
  return Rect::fromSize(mainWindow.right, mainWindow.top, TapeWindowBesideWidth, height);
}

bool isReachable(const Rect& window, std::span<const Rect> screens) {
  return reachable({window.left, window.top, window.right, window.bottom}, screens);
}

Rect madeReachable(const Rect& window, const Rect& workArea, std::span<const Rect> screens) {
  return reachableRect({window.left, window.top, window.right, window.bottom}, workArea, screens);
}

Rect workAreaOf(const Rect& window, std::span<const Rect> workAreas, const Rect& fallback) {
  return workAreaHolding({window.left, window.top, window.right, window.bottom}, workAreas,
                         fallback);
}

Rect fittedInto(const Rect& window, const Rect& workArea) {
  return whollyOn({window.left, window.top, window.right, window.bottom}, workArea, true);
}

namespace {

Wide coveredArea(const Rect& a, const Rect& b) {
  return overlap(a.left, a.right, b.left, b.right) * overlap(a.top, a.bottom, b.top, b.bottom);
}

}  // namespace

Rect besideOnTheSideThatFits(const Rect& mainWindow, const Rect& tape, const Rect& workArea) {
  // The right-hand candidate fits when its right edge stays within the work area. The left-hand
  // candidate fits when its left edge stays within it.
  const Rect right = Rect::fromSize(mainWindow.right, tape.top, tape.width(), tape.height());
  if (right.right <= workArea.right) return fittedInto(right, workArea);
  const Rect left =
      Rect::fromSize(mainWindow.left - tape.width(), tape.top, tape.width(), tape.height());
  if (left.left >= workArea.left) return fittedInto(left, workArea);
  // When neither side fits, both candidates are fitted and the one covering less of the main
  // window wins. A tie goes to the right side.
  const Rect rightFitted = fittedInto(right, workArea);
  const Rect leftFitted = fittedInto(left, workArea);
  return coveredArea(leftFitted, mainWindow) < coveredArea(rightFitted, mainWindow) ? leftFitted
                                                                                    : rightFitted;
}

Rect clientRectOf(const Rect& frame, const Margins& margins) {
  return {frame.left + margins.left, frame.top + margins.top, frame.right - margins.right,
          frame.bottom - margins.bottom};
}

Rect frameRectOf(const Rect& client, const Margins& margins) {
  return {client.left - margins.left, client.top - margins.top, client.right + margins.right,
          client.bottom + margins.bottom};
}

Margins frameMarginsOr(const std::optional<Margins>& reported) {
  return reported.value_or(AssumedFrameMargins);
}

WindowPlacement RestorePlacement(const StoredPlacement& stored, PlacementSize size,
                                 const PlacementContext& window) {
  // The centred rectangle supplies Left, Top, Right and Bottom for every key the section lacks.
  WindowPlacement centred = window.current;
  setNormalRect(centred, centeredRect(window.workArea, window.width, window.height));
  WindowPlacement p = placementFrom(stored, centred, size);
  p.showCmd = ShowState::Hidden;

  const bool withSize = size == PlacementSize::WithSize;
  // With size, an inverted stored pair such as left 100 and right 50 gives -50, so sizeOr falls
  // back to the own width; the result is then raised to the minimum. Without size, the own width
  // is used.
  const Wide width =
      withSize ? std::max<Wide>(sizeOr(Wide(p.right) - p.left, window.width), window.minimumWidth)
               : window.width;
  const Wide height =
      withSize ? std::max<Wide>(sizeOr(Wide(p.bottom) - p.top, window.height), window.minimumHeight)
               : window.height;
  // Built in 64 bits, so a stored Left near the int limit plus the width cannot overflow before
  // whollyOn moves it.
  const WideRect wide{p.left, p.top, p.left + width, p.top + height};
  setNormalRect(p,
                whollyOn(wide, workAreaHolding(wide, window.screens, window.workArea), withSize));
  return p;
}

WindowPlacement restoreTapeWindowPlacement(const StoredPlacement& stored, const Rect& mainWindow,
                                           const PlacementContext& window, bool mainPulledIn) {
  // The tape window goes on the work area of the main window's screen, not on the one its own
  // stored place points to.
  const Rect workArea = workAreaOf(mainWindow, window.screens, window.workArea);
  if (stored.exists) {
    WindowPlacement p = RestorePlacement(stored, PlacementSize::WithSize, window);
    const Rect restored = normalRect(p);
    // A tape window that was pulled in moves beside the main window only when it overlaps it; one
    // that does not overlap keeps its restored place.
    if ((mainPulledIn || pulledIn(stored, p)) && coveredArea(restored, mainWindow) > 0)
      setNormalRect(p, besideOnTheSideThatFits(mainWindow, restored, workArea));
    return p;
  }
  WindowPlacement p = window.current;
  p.showCmd = ShowState::Hidden;
  // Only the top, width and height of this rectangle count: besideOnTheSideThatFits places it
  // against one side of the main window.
  const Rect tape =
      Rect::fromSize(mainWindow.left, mainWindow.top,
                     std::max(TapeWindowBesideWidth, window.minimumWidth), window.height);
  setNormalRect(p, besideOnTheSideThatFits(mainWindow, tape, workArea));
  return p;
}

bool pulledIn(const StoredPlacement& stored, const WindowPlacement& restored) {
  if (!stored.exists) return false;
  // The stored Left and Top are laid over the restored values. A missing key keeps the restored
  // value, so it counts as not moved.
  const WindowPlacement read = placementFrom(stored, restored, PlacementSize::WithoutSize);
  return read.left != restored.left || read.top != restored.top;
}

WindowPlacement keptInPlace(const WindowPlacement& reported, const WindowPlacement& restored) {
  WindowPlacement p = reported;
  p.left = restored.left;
  p.top = restored.top;
  // The right and bottom edges keep the reported width and height, shifted to the restored corner.
  p.right = restored.left + (reported.right - reported.left);
  p.bottom = restored.top + (reported.bottom - reported.top);
  return p;
}

void SavePlacement(IniFile& ini, std::string_view formName, const WindowPlacement& placement,
                   PlacementSize size) {
  writePlacement(ini, placementSection(formName), placement, size);
}
