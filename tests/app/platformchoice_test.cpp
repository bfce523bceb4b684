// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platformchoice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "support/tempfolder.h"

namespace {

using Opt = std::optional<std::string>;

// platformSettingOf maps empty or unknown text, such as "xcb", to Auto, and the loop checks that
// each setting's text reads back as the same setting.
TEST(PlatformChoice, SettingText) {
  EXPECT_EQ(platformSettingOf("auto"), PlatformSetting::Auto);
  EXPECT_EQ(platformSettingOf("X11"), PlatformSetting::X11);
  EXPECT_EQ(platformSettingOf("Wayland"), PlatformSetting::Wayland);
  EXPECT_EQ(platformSettingOf(""), PlatformSetting::Auto);
  EXPECT_EQ(platformSettingOf("xcb"), PlatformSetting::Auto);
  for (PlatformSetting s : {PlatformSetting::Auto, PlatformSetting::X11, PlatformSetting::Wayland})
    EXPECT_EQ(platformSettingOf(platformSettingText(s)), s);
}

TEST(PlatformChoice, Table) {
  struct Row {
    const char* name;
    Opt qpa;
    bool x;
    bool wayland;
    bool plugin;
    PlatformSetting setting;
    PlatformChoice expected;
  };
  // chosen builds the expected success result for a given platform name.
  const auto chosen = [](std::string platform) {
    return PlatformChoice{PlatformOutcome::Chosen, std::move(platform)};
  };
  const PlatformChoice noDisplay{PlatformOutcome::NoDisplay, ""};
  const PlatformChoice noPlugin{PlatformOutcome::WaylandPluginMissing, ""};
  using enum PlatformSetting;
  // Rules the rows pin down with no explicit platform: Auto takes xcb whenever X answers, else
  // wayland. A Wayland setting needs both a Wayland socket and the plugin, otherwise xcb. An X11
  // setting without X falls to wayland. Nothing reachable gives NoDisplay whatever the setting,
  // and Wayland alone without the plugin gives WaylandPluginMissing.
  const Row rows[] = {
      {"Wayland session with XWayland: xcb", {}, true, true, true, Auto, chosen("xcb")},
      {"Wayland without an X server", {}, false, true, true, Auto, chosen("wayland")},
      {"X11 alone", {}, true, false, true, Auto, chosen("xcb")},
      {"the setting asks for Wayland", {}, true, true, true, Wayland, chosen("wayland")},
      {"Wayland asked for, none there", {}, true, false, true, Wayland, chosen("xcb")},
      {"X11 asked for, none there", {}, false, true, true, X11, chosen("wayland")},
      {"no display at all", {}, false, false, true, Auto, noDisplay},
      {"no display, Wayland asked for", {}, false, false, true, Wayland, noDisplay},
      {"Wayland without Qt's plugin, X there", {}, true, true, false, Wayland, chosen("xcb")},
      {"only Wayland, plugin missing", {}, false, true, false, Auto, noPlugin},
      {"an explicit platform wins", Opt("wayland"), true, true, true, X11, chosen("")},
      {"an explicit xcb without X", Opt("xcb"), false, true, true, Auto, noDisplay},
      {"an explicit list, the second usable", Opt("xcb;wayland"), false, true, true, Auto,
       chosen("")},
      {"an explicit wayland-egl without plugin", Opt("wayland-egl"), false, true, false, Auto,
       noPlugin},
      {"offscreen needs no display", Opt("offscreen"), false, false, true, Auto, chosen("")},
      {"platform options after a colon", Opt("xcb:nograb"), true, false, true, Auto, chosen("")},
      {"an empty QT_QPA_PLATFORM is unset", Opt(""), false, true, true, Auto, chosen("wayland")},
  };
  // An explicit platform is still checked. Accepted values come back as Chosen with an empty
  // platform name. xcb without X gives NoDisplay, and wayland-egl without the plugin gives
  // WaylandPluginMissing. A semicolon list passes when any entry is usable, options after a colon
  // are ignored, offscreen needs no display, and an empty value counts as unset.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DisplayEnvironment environment;
    environment.qpaPlatform = row.qpa;
    environment.xServerReachable = row.x;
    environment.waylandReachable = row.wayland;
    environment.waylandPluginInstalled = row.plugin;
    const PlatformChoice choice = choosePlatform(environment, row.setting);
    EXPECT_EQ(int(choice.outcome), int(row.expected.outcome));
    EXPECT_EQ(choice.platform, row.expected.platform);
  }
}

TEST(PlatformChoice, FailureMessages) {
  EXPECT_EQ(platformFailureMessage(PlatformOutcome::NoDisplay),
            "numarill: cannot connect to a Wayland or X11 display; numarill-cli works without one");
  EXPECT_TRUE(platformFailureMessage(PlatformOutcome::WaylandPluginMissing).find("qt6-wayland") !=
              std::string_view::npos);
}

TEST(PlatformChoice, XDisplayNames) {
  struct Row {
    const char* display;
    bool valid;
    bool remote;
    std::string file;
  };
  // A local name ":N" or "unix:N" maps to the socket file /tmp/.X11-unix/XN with any ".screen"
  // suffix dropped, so ":12.1" gives X12. A host before the colon marks the name remote with no
  // file. Empty names, a missing colon, a missing or non-digit number and trailing path text are
  // invalid.
  const Row rows[] = {
      {":0", true, false, "/tmp/.X11-unix/X0"},
      {":12.1", true, false, "/tmp/.X11-unix/X12"},
      {"unix:3", true, false, "/tmp/.X11-unix/X3"},
      {"host.example:0", true, true, ""},
      {"", false, false, ""},
      {"0", false, false, ""},
      {":", false, false, ""},
      {":x", false, false, ""},
      {":0/../../etc", false, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.display);
    const XDisplaySockets sockets = xDisplaySockets(row.display);
    EXPECT_EQ(sockets.valid, row.valid);
    EXPECT_EQ(sockets.remote, row.remote);
    EXPECT_EQ(sockets.fileSocket, row.file);
    // For local names the abstract socket is the file path prefixed with "@".
    if (!row.file.empty()) {
      EXPECT_EQ(sockets.abstractSocket, "@" + row.file);
    }
  }
}

TEST(PlatformChoice, WaylandSocketPath) {
  // The first argument is the display name, "wayland-0" when absent, joined under the folder in
  // the second. An empty name gives "", an absolute name is used as is, and a relative name
  // without a folder gives "".
  EXPECT_EQ(waylandSocketPath(Opt(), Opt("/run/user/1")), "/run/user/1/wayland-0");
  EXPECT_EQ(waylandSocketPath(Opt("wayland-1"), Opt("/run/user/1")), "/run/user/1/wayland-1");
  EXPECT_EQ(waylandSocketPath(Opt(""), Opt("/run/user/1")), "");
  EXPECT_EQ(waylandSocketPath(Opt("/tmp/w"), Opt()), "/tmp/w");
  EXPECT_EQ(waylandSocketPath(Opt("wayland-0"), Opt()), "");
}

// A socket answers only while something listens on it.
TEST(PlatformChoice, SocketAnswers) {
  TempFolder folder;
  const std::string path = (folder.path() / "display").string();
  EXPECT_FALSE(socketAnswers(path));
  // Binds and then listens on a real Unix socket one step at a time, so socketAnswers can be
  // probed in each state.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // strncpy stops one byte short of sun_path and the struct was zero-filled, so the path stays
  // NUL-terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_FALSE(socketAnswers(path)) << "bound but not listening";
  ASSERT_EQ(::listen(fd, 4), 0);
  EXPECT_TRUE(socketAnswers(path));
  ::close(fd);
  // After close the socket file is still there but nothing listens, so connecting fails.
  EXPECT_FALSE(socketAnswers(path)) << "a stale socket file";
  // A 200-character path does not fit in sun_path, and "@" names an empty abstract socket; neither
  // answers.
  EXPECT_FALSE(socketAnswers(std::string(200, 'x')));
  EXPECT_FALSE(socketAnswers("@"));
}

}  // namespace
