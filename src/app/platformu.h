#pragma once

#include <QByteArray>

// The Qt platform plugin the program asks for before QApplication exists.
//
// On Wayland a program cannot place its own windows, so the tape window could
// not stand beside the main window. When the session is Wayland and an X server
// is reachable as well (XWayland), the program runs on Qt's xcb platform. An
// explicit QT_QPA_PLATFORM always wins. Returns the platform name to set, or an
// empty array to leave Qt's own choice.
struct PlatformEnvironment {
  QByteArray qpaPlatform;     // QT_QPA_PLATFORM
  QByteArray sessionType;     // XDG_SESSION_TYPE
  QByteArray waylandDisplay;  // WAYLAND_DISPLAY
  QByteArray display;         // DISPLAY
  bool xServerReachable = false;

  // The environment of this process; an X server counts as reachable when
  // DISPLAY names one whose local socket exists, or a remote one.
  static PlatformEnvironment current();
};
QByteArray choosePlatform(const PlatformEnvironment& environment);

// Sets QT_QPA_PLATFORM from choosePlatform(PlatformEnvironment::current()).
void selectPlatform();
