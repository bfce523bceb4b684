// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "inifile.h"
#include "numarillsettings.h"

// Where a window goes when it is made, and what is kept of it when it goes: the
// arithmetic of window placement on plain rectangles in pixels. The desktop
// shell turns its screens' geometry and its windows' frame rectangles (title
// bar included) into Rects and back; everything that decides is here.

// A rectangle; right and bottom lie just outside it, so width = right - left.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect fromSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  int width() const { return right - left; }
  int height() const { return bottom - top; }

  bool operator==(const Rect&) const = default;
};

// The tape window without a placement of its own sits at the main window's right
// edge, top-aligned, this wide.
inline constexpr int TapeWindowBesideWidth = 160;
// The strip along a window's top edge that holds its title bar, by which the
// user takes hold of the window; at least this much of its width (or all of a
// narrower window) must lie on a screen for the window to be reachable.
inline constexpr int TitleStripHeight = 24;
inline constexpr int MinimumGrabWidth = 32;
// A stored size outside 1 .. this many pixels is not a window's: the window's
// own size applies instead.
inline constexpr int MaximumWindowSize = 32767;

// A window of the given size centred on the work area (a screen without its
// panels): left = (work-area width - width) / 2 + work-area left, top likewise,
// each half truncated toward zero.
Rect centeredRect(const Rect& workArea, int width, int height);

// The tape window's place beside the main window: its left edge at the main
// window's right edge, its top at the main window's top, TapeWindowBesideWidth
// wide and `height` high.
Rect besideMainWindow(const Rect& mainWindow, int height);

// Whether the user can reach a window: some MinimumGrabWidth pixels of its title
// strip (all of it for a narrower window) lie on one of the screens.
bool isReachable(const Rect& window, std::span<const Rect> screens);
// The window as it is when it is reachable; otherwise moved, at its size, onto
// the work area by the least distance (to its top-left corner when it is larger
// than the work area), so that the user can always take hold of it.
Rect madeReachable(const Rect& window, const Rect& workArea, std::span<const Rect> screens);

// The work area (one of `workAreas`, the screens' available areas) that holds
// the largest part of the window; `fallback` when the window lies on none.
Rect workAreaOf(const Rect& window, std::span<const Rect> workAreas, const Rect& fallback);

// The window moved by the least distance so that it lies wholly on the work
// area, after its height and width have been cut to the area's.
Rect fittedInto(const Rect& window, const Rect& workArea);

// The tape window against the main window, frame against frame: with its top
// at `tape.top` and its size, its left edge at the main window's right edge
// when it fits on the work area there, else its right edge at the main
// window's left edge when it fits there, else on the side where, fitted onto
// the work area, it covers less of the main window.
Rect besideOnTheSideThatFits(const Rect& mainWindow, const Rect& tape, const Rect& workArea);

// Frame margins: how far the frame (title bar and borders) reaches beyond the
// client area on each side.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Margins&) const = default;
};
// The client rectangle of a window whose frame is `frame`.
Rect clientRectOf(const Rect& frame, const Margins& margins);
// The frame rectangle of a window whose client rectangle is `client`.
Rect frameRectOf(const Rect& client, const Margins& margins);
// The frame margins taken for a window that the window manager has not framed
// yet: a title bar of TitleStripHeight and no borders.
inline constexpr Margins AssumedFrameMargins{0, TitleStripHeight, 0, 0};
// The margins the window manager reports once it has framed the window (a
// window without a frame reports none); before that, AssumedFrameMargins.
Margins frameMarginsOr(const std::optional<Margins>& reported);

// What the desktop tells about a window that is being made: its own frame size
// (client size and frame margins, frameMarginsOr),
// the system's current placement record (minimised and maximised positions,
// flags), the work area of its screen and every screen's available area.
struct PlacementContext {
  int width = 0;
  int height = 0;
  WindowPlacement current;
  Rect workArea;
  std::span<const Rect> screens;
  // The least frame size the window takes (its minimum size and its frame).
  int minimumWidth = 0;
  int minimumHeight = 0;
};

// The placement of a window that is being made, from its placement section as
// the start read it (readStoredPlacement):
//  1. the window is centred on the work area, which holds when the file has no
//     values;
//  2. the normal rectangle takes Left and Top, with size also Right and Bottom,
//     each defaulting to the centred rectangle; without size the window's own
//     size stays; with size no less than the window's minimum;
//  3. MinX, MinY, MaxX, MaxY and flags default to the current record's values;
//     the stored ShowCmd is not read, and the record asks for the hidden state;
//  4. the window is brought wholly onto the work area of the screen that holds
//     most of it (workAreaOf; the given work area when it lies on none), moved
//     by the least distance; a window larger than that area goes to its top or
//     left edge, and with size its height and width are cut to the area's
//     (fittedInto). Screens and places are logical pixels, so a place saved at
//     another scale or on a larger screen comes back whole on this one.
WindowPlacement RestorePlacement(const StoredPlacement& stored, PlacementSize size,
                                 const PlacementContext& window);
// The tape window's placement at its creation: restored with size when its
// section holds keys; otherwise beside the main window (besideOnTheSideThatFits,
// top-aligned) at its own height, TapeWindowBesideWidth or its minimum width
// when that is more, fitted onto the work area. A restored
// tape window that one of the two windows had to be pulled in for
// (`mainPulledIn`, or its own stored place not wholly on the screen) and that then covers
// the main window goes beside it as well.
WindowPlacement restoreTapeWindowPlacement(const StoredPlacement& stored, const Rect& mainWindow,
                                           const PlacementContext& window,
                                           bool mainPulledIn = false);
// Whether a restored window stands elsewhere than its section says: its stored
// place was out of reach and it was pulled onto the work area. A window without
// a stored place was not pulled in.
bool pulledIn(const StoredPlacement& stored, const WindowPlacement& restored);
// What is saved of a window on a platform that cannot place windows nor tell
// where they are (Wayland): the stored place stays as `restored` had it, the
// size and show state are the window's.
WindowPlacement keptInPlace(const WindowPlacement& reported, const WindowPlacement& restored);
// Writes a window's placement record in its section: Left, Top, with size Right
// and Bottom, then MinX, MinY, MaxX, MaxY, ShowCmd and flags.
void SavePlacement(IniFile& ini, std::string_view formName, const WindowPlacement& placement,
                   PlacementSize size);

// The normal rectangle of a placement record.
inline Rect normalRect(const WindowPlacement& p) { return {p.left, p.top, p.right, p.bottom}; }
