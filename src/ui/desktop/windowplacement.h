// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <vector>

#include "settings/inifile.h"
#include "settings/placement.h"

class QWidget;

// Window placement on Qt windows: the shell's side of the core's placement
// arithmetic. It turns a window's frame rectangle (title bar included) and the
// screens' available areas into Rects, and applies the placement the core
// computes.
//
// A stored rectangle is the window's normal (restored) frame rectangle with
// right and bottom exclusive. ShowCmd is 1, 2 or 3 (normal, minimised,
// maximised); the minimised and maximised positions, which this platform does
// not have, are -1 and the flags 0.
//
// The frame is known only once the window manager has framed the window, after
// it is shown. A window is therefore placed twice: before it is shown, at its
// frame position (Qt puts the frame there when the position is set before the
// platform window exists), and again when it is first exposed, when its frame
// margins are known, so that its frame lies exactly on the rectangle the core
// computes then. No platform window is made early: a native window made before
// it is shown would turn the main window's children native.

// What the core needs to know of a window that is being made. `screens` holds
// the storage the context's span refers to.
struct QtPlacementContext {
  std::vector<Rect> screens;
  PlacementContext context;
};
QtPlacementContext placementContextOf(QWidget* form);

// Places a window that is not shown yet, and again at its first exposure, at
// the normal rectangle of the placement `compute` returns (asked each time).
// With size, the frame takes the rectangle's size too.
// `framed` runs first then, when the frame margins are known.
void placeFrame(QWidget* form, const std::function<WindowPlacement()>& compute, PlacementSize size,
                const std::function<void()>& framed = {});
// The window's placement record as the settings file keeps it. Where the
// platform cannot place windows (Wayland), the position stays the one it was
// given.
WindowPlacement placementOf(QWidget* form);

// Restores a window's placement from its section as the start read it
// (RestorePlacement) and returns the placement first given.
WindowPlacement restoreWindowPlacement(const StoredPlacement& stored, QWidget* form,
                                       PlacementSize size);

// The window's frame rectangle: the platform's once the platform window exists
// (frame margins are zero until the window manager has framed it), before that
// the rectangle it was placed at.
QRect frameRect(QWidget* form);
QMargins frameMargins(QWidget* form);

// Whether the platform lets the program place its windows and tells where they
// are (not so on Wayland).
bool platformPlacesWindows();

inline Rect toRect(const QRect& r) { return Rect::fromSize(r.x(), r.y(), r.width(), r.height()); }
inline QRect toQRect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }
