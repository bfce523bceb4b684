/*
 * Switches Qt to the xcb platform before QApplication starts when the session looks like Wayland
 * and an X server seems reachable; otherwise it leaves Qt's own choice. current() takes a snapshot
 * of four environment variables and checks only whether DISPLAY's local socket file exists, not
 * whether anything listens. choosePlatform decides from that snapshot, and selectPlatform writes
 * the result, so it has to run before Qt reads QT_QPA_PLATFORM.
 */
#include "app/platformu.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace {

// DISPLAY is "[host]:number[.screen]". A local display (no host, or "unix")
// is reachable when its socket exists; a remote one is taken as reachable.
bool displayReachable(const QByteArray& display) {
  if (display.isEmpty()) return false;
  const qsizetype colon = display.lastIndexOf(':');
  if (colon < 0) return false;
  const QByteArray host = display.left(colon);
  if (!host.isEmpty() && host != "unix") return true;
  QByteArray number = display.mid(colon + 1);
  const qsizetype dot = number.indexOf('.');
  if (dot >= 0) number.truncate(dot);
  if (number.isEmpty()) return false;
  return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + QString::fromLatin1(number));
}

}  // namespace

PlatformEnvironment PlatformEnvironment::current() {
  PlatformEnvironment environment;
  environment.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
  environment.sessionType = qgetenv("XDG_SESSION_TYPE");
  environment.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
  environment.display = qgetenv("DISPLAY");
  environment.xServerReachable = displayReachable(environment.display);
  return environment;
}

QByteArray choosePlatform(const PlatformEnvironment& environment) {
  // Any QT_QPA_PLATFORM that is set, even one naming xcb, gives an empty result, so the user's
  // value stays.
  if (!environment.qpaPlatform.isEmpty()) return {};
  const bool wayland =
      environment.sessionType.toLower() == "wayland" || !environment.waylandDisplay.isEmpty();
  if (wayland && environment.xServerReachable) return QByteArrayLiteral("xcb");
  return {};
}

void selectPlatform() {
  const QByteArray platform = choosePlatform(PlatformEnvironment::current());
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}
