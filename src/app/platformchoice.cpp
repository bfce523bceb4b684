// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformchoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Lowercases ASCII letters only; other bytes, UTF-8 ones included, stay as they are whatever the
// locale, so "X11" becomes "x11".
std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return result;
}

// Keeps an unset variable (nullopt) apart from one set to the empty string; waylandSocketPath
// treats the two differently.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

enum class Kind { X11, Wayland, Other };

// Qt's platform names: "xcb", the "wayland" family ("wayland-egl", ...), and
// others (offscreen, vnc, ...) that need no display; options follow a colon.
Kind kindOf(std::string_view name) {
  // Cuts the options off at the first colon: "wayland-egl:opt" gives "wayland-egl", a Wayland
  // kind. With no colon, find gives npos and substr keeps the whole name.
  name = name.substr(0, name.find(':'));
  if (name.starts_with("xcb")) return Kind::X11;
  if (name.starts_with("wayland")) return Kind::Wayland;
  return Kind::Other;
}

// WaylandPluginMissing only when a compositor answers but Qt has no plugin for it; in every other
// failed case, NoDisplay.
PlatformOutcome failureOf(const DisplayEnvironment& environment) {
  return environment.waylandReachable && !environment.waylandPluginInstalled
             ? PlatformOutcome::WaylandPluginMissing
             : PlatformOutcome::NoDisplay;
}

}  // namespace

// Compares case-insensitively: "X11" gives X11, "WAYLAND" gives Wayland, and an empty or unknown
// text gives Auto.
PlatformSetting platformSettingOf(std::string_view text) {
  const std::string name = lower(text);
  if (name == "x11") return PlatformSetting::X11;
  if (name == "wayland") return PlatformSetting::Wayland;
  return PlatformSetting::Auto;
}

std::string_view platformSettingText(PlatformSetting setting) {
  switch (setting) {
    case PlatformSetting::Auto:
      return "auto";
    case PlatformSetting::X11:
      return "x11";
    case PlatformSetting::Wayland:
      return "wayland";
  }
  return "auto";
}

PlatformChoice choosePlatform(const DisplayEnvironment& environment, PlatformSetting setting) {
  const bool x11 = environment.xServerReachable;
  const bool wayland = environment.waylandReachable && environment.waylandPluginInstalled;
  // A kind that needs no display (offscreen, vnc, ...) counts as usable whatever was reached.
  auto usable = [&](Kind kind) {
    switch (kind) {
      case Kind::X11:
        return x11;
      case Kind::Wayland:
        return wayland;
      case Kind::Other:
        return true;
    }
    return false;
  };

  if (environment.qpaPlatform && !environment.qpaPlatform->empty()) {
    // The user's list wins; Qt tries its names in order, separated by ';'.
    std::string_view names = *environment.qpaPlatform;
    while (!names.empty()) {
      // The last name has no ';', so find gives npos; min clamps end to the remaining length.
      const std::size_t end = std::min(names.find(';'), names.size());
      // A default PlatformChoice is Chosen with an empty platform, which leaves the user's
      // variable alone. Example: "wayland;xcb" with no compositor but an X server: "wayland"
      // fails, "xcb" is usable, so the result is Chosen with no platform.
      if (usable(kindOf(names.substr(0, end)))) return {};
      // end + 1 also drops the ';'. It is clamped so that the last name empties `names` and ends
      // the loop.
      names.remove_prefix(std::min(end + 1, names.size()));
    }
    return {failureOf(environment), {}};
  }

  // Wayland first only when asked for; otherwise an X server, which lets the
  // tape window stand beside the main window, also in a Wayland session.
  const std::array order = setting == PlatformSetting::Wayland
                               ? std::array{Kind::Wayland, Kind::X11}
                               : std::array{Kind::X11, Kind::Wayland};
  for (Kind kind : order) {
    // Returns the first usable kind in `order`. Example: Auto with both reachable gives "xcb";
    // Wayland with only an X server falls through to "xcb".
    if (usable(kind)) return {PlatformOutcome::Chosen, kind == Kind::X11 ? "xcb" : "wayland"};
  }
  return {failureOf(environment), {}};
}

std::string_view platformFailureMessage(PlatformOutcome outcome) {
  switch (outcome) {
    case PlatformOutcome::Chosen:
      return {};
    case PlatformOutcome::NoDisplay:
      return "numarill: cannot connect to a Wayland or X11 display; numarill-cli works without "
             "one";
    case PlatformOutcome::WaylandPluginMissing:
      return "numarill: cannot connect to the Wayland display: Qt's Wayland platform plugin "
             "(package qt6-wayland) is not installed; numarill-cli works without a display";
  }
  return {};
}

// The socket is non-blocking, so connect returns at once instead of waiting for a slow listener.
bool socketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const bool abstract = path.starts_with('@');
  const std::string name = abstract ? path.substr(1) : path;
  // The abstract name starts after a NUL byte; a file path ends with one.
  const std::size_t room = sizeof(address.sun_path) - 1;
  // Both forms need one NUL byte beside the name: the zeroed address supplies the leading one for
  // "@name" and the trailing one for a path. A name that is empty or too long cannot answer.
  if (name.empty() || name.size() > room) return false;
  std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
  // The length covers the family field, the name and that one NUL byte. For an abstract name the
  // NUL is part of the name itself.
  const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
  // EAGAIN: a listener whose queue is full is there all the same.
  const bool answers = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
  ::close(fd);
  return answers;
}

XDisplaySockets xDisplaySockets(std::string_view display) {
  XDisplaySockets sockets;
  // Example: ":1.0" gives an empty host and number "1", so the file socket is "/tmp/.X11-unix/X1"
  // and the abstract one is "@/tmp/.X11-unix/X1". "unix:0" is local as well. "host:0" is valid and
  // remote, with no sockets.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return sockets;
  const std::string_view host = display.substr(0, colon);
  std::string_view number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  // A missing or non-numeric display number leaves `valid` false, which counts as unreachable.
  if (number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return sockets;
  sockets.valid = true;
  if (!host.empty() && host != "unix") {
    sockets.remote = true;
    return sockets;
  }
  sockets.fileSocket = "/tmp/.X11-unix/X" + std::string(number);
  sockets.abstractSocket = "@" + sockets.fileSocket;
  return sockets;
}

std::string waylandSocketPath(const std::optional<std::string>& waylandDisplay,
                              const std::optional<std::string>& runtimeDir) {
  // libwayland's rule: unset means "wayland-0", an empty name no compositor.
  const std::string name = waylandDisplay.value_or("wayland-0");
  if (name.empty()) return {};
  // An absolute WAYLAND_DISPLAY is used as it stands, with no runtime folder.
  if (name.starts_with('/')) return name;
  // A relative name needs XDG_RUNTIME_DIR: unset with XDG_RUNTIME_DIR "/run/u" gives
  // "/run/u/wayland-0", and with no runtime folder it gives nothing, which counts as unreachable.
  if (!runtimeDir || runtimeDir->empty()) return {};
  return *runtimeDir + "/" + name;
}

DisplayEnvironment currentDisplayEnvironment(const std::function<bool()>& waylandPluginInstalled) {
  DisplayEnvironment environment;
  environment.qpaPlatform = variable("QT_QPA_PLATFORM");
  environment.waylandDisplay = variable("WAYLAND_DISPLAY");
  environment.display = variable("DISPLAY");
  if (environment.display) {
    const XDisplaySockets x = xDisplaySockets(*environment.display);
    // A remote host counts as reachable without a try; for a local one the abstract socket is
    // tried first, then the file.
    environment.xServerReachable =
        x.valid && (x.remote || socketAnswers(x.abstractSocket) || socketAnswers(x.fileSocket));
  }
  const std::string wayland =
      waylandSocketPath(environment.waylandDisplay, variable("XDG_RUNTIME_DIR"));
  environment.waylandReachable = !wayland.empty() && socketAnswers(wayland);
  // (The plugin matters only where a compositor answers; the folders of Qt's
  // plugins are not searched otherwise.)
  if (environment.waylandReachable) environment.waylandPluginInstalled = waylandPluginInstalled();
  return environment;
}
