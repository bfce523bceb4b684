#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up to the main window mapped: numarill beside a bare Qt window.

    xvfb-run -a python3 bench/startup_xvfb.py [BUILD_DIR] [RUNS]

Starts each program RUNS times (default 15), alternating, on the X display of
the environment (run it under xvfb-run or an Xvfb of your own), and measures
the time from the start of the process to the X server mapping its main window,
and the CPU time the process used until then (less disturbed by other work on
the machine). Prints the medians of each and their ratios. numarill runs with a settings file
of its own beside it, as always; the measurement ends before its conversion
data is loaded (the window is on the screen by then).

One connection to the X server watches the root window for windows being
mapped (through libX11, which every Qt program on X11 loads anyway), so the
moment is taken when the server reports it, not at the next of many polls.
Under a window manager the window mapped is the manager's frame: the program's
own window is then looked for inside it.
"""

import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class MapWatcher:
    """Reports the windows the X server maps on the root window."""

    def __init__(self):
        name = ctypes.util.find_library("X11")
        if not name:
            raise SystemExit("libX11 is not installed")
        x = ctypes.CDLL(name)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        # A window that is gone by the time its name is asked for is no error
        # worth ending for.
        self._error_handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p,
                                               ctypes.c_void_p)(lambda display, error: 0)
        x.XSetErrorHandler(self._error_handler)
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display %s" % os.environ.get("DISPLAY"))
        self.root = x.XDefaultRootWindow(self.display)
        x.XSelectInput(self.display, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.display, 0)
        self.fd = x.XConnectionNumber(self.display)

    def discard_pending(self):
        self.x.XSync(self.display, 0)
        event = XEvent()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def name_of(self, window):
        text = ctypes.c_void_p()
        if not self.x.XFetchName(self.display, window, ctypes.byref(text)) or not text.value:
            return None
        name = ctypes.string_at(text.value).decode(errors="replace")
        self.x.XFree(text)
        return name

    def has_title(self, window, title, depth=2):
        if self.name_of(window) == title:
            return True
        if depth == 0:
            return False
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return False
        found = any(self.has_title(children[i], title, depth - 1) for i in range(count.value))
        if children:
            self.x.XFree(children)
        return found

    def wait_for_map(self, title, deadline, process):
        """The perf_counter time at which a window named `title` was mapped."""
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type != MAP_NOTIFY:
                    continue
                seen = time.perf_counter()
                cpu = cpu_time(process.pid)
                if self.has_title(event.xmap.window, title):
                    return seen, cpu
            if process.poll() is not None:
                raise SystemExit("%s ended before its window showed: %s"
                                 % (process.args[0],
                                    process.stderr.read().decode(errors="replace")))
            left = deadline - time.perf_counter()
            if left <= 0:
                raise SystemExit("%s showed no window in 20 s" % process.args[0])
            select.select([self.fd], [], [], min(left, 0.05))


def cpu_time(pid):
    """The seconds the threads of a process have run on a CPU so far."""
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as stat:
                total += int(stat.read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
    return total / 1e9


def mapped_after(watcher, command, title):
    watcher.discard_pending()
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        seen, cpu = watcher.wait_for_map(title, start + 20, process)
        return seen - start, cpu
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    if not os.environ.get("DISPLAY"):
        raise SystemExit("no DISPLAY: run under xvfb-run -a")
    env_platform = os.environ.setdefault("QT_QPA_PLATFORM", "xcb")
    watcher = MapWatcher()
    numarill = [os.path.join(build, "src/ui/numarill")]
    bare = [os.path.join(build, "bench/bare_window")]
    # One start of each first, so that both find their libraries in the page
    # cache.
    for command, title in ((numarill, "Numarill"), (bare, "Bare")):
        mapped_after(watcher, command, title)
    runs_of = {"numarill": [], "bare": []}
    programs = [("bare", bare, "Bare"), ("numarill", numarill, "Numarill")]
    for run in range(runs):
        # Each goes first every other time, and starts once the one before has
        # ended and settled: neither always follows the other's exit.
        for name, command, title in programs if run % 2 == 0 else reversed(programs):
            time.sleep(0.1)
            runs_of[name].append(mapped_after(watcher, command, title))
    wall = {name: statistics.median(r[0] for r in rs) for name, rs in runs_of.items()}
    cpu = {name: statistics.median(r[1] for r in rs) for name, rs in runs_of.items()}
    print("platform %s, %d runs each" % (env_platform, runs))
    print("bare Qt window: median %.1f ms (CPU %.1f ms)" % (wall["bare"] * 1000, cpu["bare"] * 1000))
    print("numarill:       median %.1f ms (CPU %.1f ms)"
          % (wall["numarill"] * 1000, cpu["numarill"] * 1000))
    print("ratio:          %.2f (CPU %.2f)" % (wall["numarill"] / wall["bare"], cpu["numarill"] / cpu["bare"]))


if __name__ == "__main__":
    main()
