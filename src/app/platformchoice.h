// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Which Qt platform the desktop program runs on, decided before Qt starts.
//
// On Wayland a program cannot place its own windows: run through XWayland (xcb)
// the tape window stands beside the main window, run natively it is drawn
// crisply on a scaled output. The setting [Settings] Platform chooses; "auto"
// takes xcb in a Wayland session where an X server is reachable as well, and
// otherwise whichever display there is. QT_QPA_PLATFORM set in the environment
// always wins. With no display the program says so and ends instead of letting
// Qt abort.

enum class PlatformSetting {
  Auto,     // "auto", and any value not known
  X11,      // "x11": XWayland or an X server first
  Wayland,  // "wayland": the Wayland compositor first
};
PlatformSetting platformSettingOf(std::string_view text);
std::string_view platformSettingText(PlatformSetting setting);

// What the process finds around it. An unset variable is std::nullopt; an empty
// WAYLAND_DISPLAY names no compositor, an unset one the default "wayland-0".
struct DisplayEnvironment {
  std::optional<std::string> qpaPlatform;     // QT_QPA_PLATFORM
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> display;         // DISPLAY
  bool xServerReachable = false;              // DISPLAY names an X server that answers
  bool waylandReachable = false;              // the Wayland socket answers
  bool waylandPluginInstalled = true;         // Qt's wayland platform plugin is there (asked
                                              // only where the Wayland socket answers)
};

enum class PlatformOutcome {
  Chosen,               // set `platform` (empty: leave QT_QPA_PLATFORM as it is)
  NoDisplay,            // neither an X server nor a Wayland compositor can be reached
  WaylandPluginMissing  // only Wayland is there and Qt's plugin for it is not installed
};
struct PlatformChoice {
  PlatformOutcome outcome = PlatformOutcome::Chosen;
  std::string platform;  // "xcb", "wayland" or empty
  bool operator==(const PlatformChoice&) const = default;
};
PlatformChoice choosePlatform(const DisplayEnvironment& environment, PlatformSetting setting);

// The one line the program prints on standard error for an outcome other than
// Chosen (without the newline).
std::string_view platformFailureMessage(PlatformOutcome outcome);

// Whether a local socket (a path, or "@name" for Linux's abstract namespace)
// accepts a connection.
bool socketAnswers(const std::string& path);
// The socket an X display name ("[host]:number[.screen]") leads to: for a local
// display the abstract socket and the file in /tmp/.X11-unix; nothing for a
// remote host (taken as reachable) or a malformed name.
struct XDisplaySockets {
  bool remote = false;
  bool valid = false;
  std::string abstractSocket;
  std::string fileSocket;
};
XDisplaySockets xDisplaySockets(std::string_view display);
// The path of the Wayland socket: WAYLAND_DISPLAY when absolute, else in
// XDG_RUNTIME_DIR; empty when there is none.
std::string waylandSocketPath(const std::optional<std::string>& waylandDisplay,
                              const std::optional<std::string>& runtimeDir);
// The environment of this process, with its sockets tried. Whether Qt's
// Wayland plugin is installed is asked only where a Wayland socket answers.
DisplayEnvironment currentDisplayEnvironment(const std::function<bool()>& waylandPluginInstalled);
