# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers of the desktop checks: a private copy of the program, its windows
on the X server as xdotool, xwininfo and xprop see them, keys, settings.

The checks run inside session.sh, which provides DISPLAY, XDG_RUNTIME_DIR and
DESKTOP_SESSION_DIR. The program is copied into that folder with the files it
reads beside itself, so its settings file numarill.INI lies there too and no
check touches the build tree's or the user's settings.
"""

import configparser
import os
import shutil
import signal
import subprocess
import sys
import time

WORK = os.environ.get("DESKTOP_SESSION_DIR", "")
WM = os.environ.get("DESKTOP_WM", "none")


class CheckFailed(Exception):
    pass


def run(check_main):
    """Runs a check's main function; a failed check prints why and exits 1."""
    try:
        check_main()
    except CheckFailed as failure:
        print("FAILED:", failure)
        sys.exit(1)


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def wait_for(what, probe, seconds=10.0):
    """Polls probe() until it returns something true; fails after `seconds`."""
    end = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise CheckFailed("timed out waiting for " + what)
        time.sleep(0.05)


def output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


class Program:
    """The desktop program copied into a folder of its own."""

    def __init__(self, build, name="prog"):
        app = os.path.join(build, "src", "ui")
        self.folder = os.path.join(WORK, name)
        os.makedirs(self.folder, exist_ok=True)
        shutil.copy2(os.path.join(app, "numarill"), self.folder)
        shutil.copy2(os.path.join(app, "convert.dat"), self.folder)
        if os.path.isdir(os.path.join(app, "help")):
            shutil.copytree(os.path.join(app, "help"), os.path.join(self.folder, "help"),
                            dirs_exist_ok=True)
        self.exe = os.path.join(self.folder, "numarill")
        self.ini = os.path.join(self.folder, "numarill.INI")
        self.state = os.path.join(WORK, "state")
        self.process = None

    def start(self, *arguments, env=None):
        environment = dict(os.environ, XDG_STATE_HOME=self.state)
        environment.update(env or {})
        self.process = subprocess.Popen([self.exe, *arguments], env=environment)
        return self.process

    def wait(self, seconds=10):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise CheckFailed("the program did not end")

    def signal(self, number):
        self.process.send_signal(number)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def settings(self):
        parser = configparser.ConfigParser(interpolation=None, strict=False)
        parser.optionxform = str
        if os.path.exists(self.ini):
            parser.read(self.ini, encoding="utf-8")
        return parser

    def write_settings(self, text):
        with open(self.ini, "w", encoding="utf-8") as file:
            file.write(text)


class Window:
    def __init__(self, wid):
        self.id = wid

    def client(self):
        """(left, top, width, height) of the client area on the screen."""
        info = output("xwininfo", "-id", self.id)
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def extents(self):
        """Frame extents (left, right, top, bottom); zero without a window manager."""
        text = output("xprop", "-id", self.id, "_NET_FRAME_EXTENTS")
        if "=" not in text:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in text.split("=", 1)[1].split(","))

    def frame(self):
        """The frame rectangle (left, top, right, bottom), right and bottom outside."""
        left, top, width, height = self.client()
        el, er, et, eb = self.extents()
        return (left - el, top - et, left + width + er, top + height + eb)

    def is_tool(self):
        return "UTILITY" in output("xprop", "-id", self.id, "_NET_WM_WINDOW_TYPE")

    def key(self, *keys):
        # A window manager may refuse to hand a new window the focus at once:
        # ask until the window has it.
        def focused():
            if WM != "none":
                subprocess.run(["xdotool", "windowactivate", "--sync", self.id], check=False,
                               capture_output=True)
            subprocess.run(["xdotool", "windowfocus", "--sync", self.id], check=False,
                           capture_output=True)
            return output("xdotool", "getwindowfocus").strip() == str(int(self.id, 0))
        wait_for("the keyboard focus on window " + self.id, focused)
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)

    def type(self, text):
        self.key(*[KEY_NAMES.get(c, c) for c in text])


KEY_NAMES = {"+": "plus", "-": "minus", "*": "asterisk", "/": "slash", "=": "equal",
             ".": "period"}


def visible_windows(pid):
    ids = output("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                 "Numarill")
    return [Window(w) for w in ids.split()]


def main_and_tape(pid, tape_expected=True):
    """The main window and the tape window once both are mapped and framed."""
    def both():
        windows = visible_windows(pid)
        tools = [w for w in windows if w.is_tool()]
        mains = [w for w in windows if not w.is_tool()]
        if not mains or (tape_expected and not tools):
            return None
        if WM != "none" and any(w.extents() == (0, 0, 0, 0) for w in windows):
            return None
        return mains[0], (tools[0] if tools else None)
    main, tape = wait_for("the program's windows", both)
    # The first exposure places the frames exactly; wait until they stay.
    settle([main] + ([tape] if tape else []))
    return main, tape


def settle(windows):
    last = None
    for _ in range(40):
        now = [w.frame() for w in windows]
        if now == last:
            return
        last = now
        time.sleep(0.1)


def stored_rect(settings, section):
    s = settings[section]
    return tuple(int(s[k]) for k in ("Left", "Top")) + tuple(
        int(s[k]) for k in ("Right", "Bottom") if k in s)


def clipboard_owner():
    """The X window that owns the CLIPBOARD selection, 0 when none does
    (asked of libX11 directly: no clipboard tool is needed)."""
    import ctypes
    import ctypes.util
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    try:
        return x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"CLIPBOARD", 0))
    finally:
        x11.XCloseDisplay(display)


def kept_tape(build, path):
    """The lines of a kept tape as numarill-cli --print shows them ("" when
    there is none yet)."""
    if not os.path.exists(path):
        return ""
    cli = os.path.join(build, "src", "cli", "numarill-cli")
    return subprocess.run([cli, "--print", path], capture_output=True, text=True).stdout


def kept_total(build, path):
    """The number of a kept tape's last line, as numarill-cli --print shows it
    (None when the tape is empty or missing)."""
    lines = kept_tape(build, path).splitlines()
    return lines[-1].split("\t")[0].strip() if lines else None
