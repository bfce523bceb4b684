#pragma once

#include <QMargins>
#include <QRect>
#include <filesystem>
#include <string_view>

#include "settings/numarillsettings.h"

class QWidget;

// Window placement between runs, on the placement sections of the settings
// file ("<object name> Settings").
//
// The stored rectangle is the window's normal (restored) frame rectangle with
// right and bottom exclusive. ShowCmd is 1, 2 or 3 (normal, minimised,
// maximised); the minimised and maximised positions, which this platform does
// not have, are written as -1 and the flags as 0.

// Centres the window on the available geometry of its screen, then applies the
// stored placement (with or without its size). A rectangle that would leave no
// part of the window's title area on any screen is moved back onto the
// available geometry, so a removed monitor never hides a window. The window is
// not shown.
void RestorePlacement(const std::filesystem::path& iniPath, QWidget* form, PlacementSize size);
// Stores the window's placement. Raises NumarillError when the file cannot be
// written.
void SavePlacement(const std::filesystem::path& iniPath, QWidget* form, PlacementSize size);

// The window's placement record as stored.
WindowPlacement placementOf(QWidget* form);
// The window's frame rectangle, also before it is shown, and its frame margins.
QRect frameRect(QWidget* form);
QMargins frameMargins(QWidget* form);
// The frame rectangle a stored record asks for, moved onto `available` when
// none of its title area lies on any of `screens`. Exposed for tests.
QRect reachableRect(const QRect& frame, const QList<QRect>& screens, const QRect& available);
