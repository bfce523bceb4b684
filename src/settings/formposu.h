#pragma once

#include <QMargins>
#include <QRect>
#include <vector>

#include "settings/inifile.h"
#include "settings/placement.h"

class QWidget;

// Window placement on Qt windows: the shell's side of the core's placement
// arithmetic. It turns a window's frame rectangle (title bar included) and the
// screens' geometry into Rects, and applies the placement the core computes.
//
// A stored rectangle is the window's normal (restored) frame rectangle with
// right and bottom exclusive. ShowCmd is 1, 2 or 3 (normal, minimised,
// maximised); the minimised and maximised positions, which this platform does
// not have, are -1 and the flags 0.

// What the core needs to know of a window that is being made. `screens` holds
// the storage the context's span refers to.
struct QtPlacementContext {
  std::vector<Rect> screens;
  PlacementContext context;
};
QtPlacementContext placementContextOf(QWidget* form);

// Moves and (with size) resizes a window that is not shown yet to the normal
// rectangle of a placement record.
void applyPlacement(QWidget* form, const WindowPlacement& placement, PlacementSize size);
// The window's placement record as the settings file keeps it.
WindowPlacement placementOf(QWidget* form);

// Restores a window's placement from its section ("<object name> Settings").
void restoreWindowPlacement(const IniFile& ini, QWidget* form, PlacementSize size);

// The window's frame rectangle, also before it is shown (the platform window is
// created for its margins), and its frame margins.
QRect frameRect(QWidget* form);
QMargins frameMargins(QWidget* form);

inline Rect toRect(const QRect& r) { return Rect::fromSize(r.x(), r.y(), r.width(), r.height()); }
inline QRect toQRect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }
