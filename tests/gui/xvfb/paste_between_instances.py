#!/usr/bin/python3
"""A calculation copied in one running Numarill pastes as keys into another.

    ../shared/gui/run-in-xvfb.sh /usr/bin/python3 tests/gui/xvfb/paste_between_instances.py [BUILD_DIR]

A check of the real program on a real X server, driven from outside through
AT-SPI and xdotool as a screen reader or a person would (the AT-SPI helper
atspi.py of the shared GUI harness; GUI_HARNESS names its folder, default
../shared/gui). Not part of the CTest run: it needs Xvfb, D-Bus and the
accessibility bus. Exits non-zero when a step fails.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.environ.get("GUI_HARNESS", os.path.join(ROOT, "..", "shared", "gui")))
import atspi  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
exe = os.path.join(build, "src", "app", "numarill")
first = subprocess.Popen([exe])
second = None
try:
    app = atspi.wait_app(pid=first.pid)
    display = atspi.find(app, role="label", description="Display")
    atspi.wait_text(display, "0")
    window = atspi.x_main_window("Numarill")
    atspi.focus_window(window)
    atspi.key("1", "2", "plus", "3", "Return", window=window)
    atspi.wait_text(display, "15")
    tape = atspi.find(app, name="Tape lines", role="list")
    expected = atspi.rows(tape)
    # The whole calculation: every line selected, then Copy.
    for row in range(len(expected)):
        atspi.select_row(tape, row, add=row > 0)
    atspi.menu(app, "Edit", "Copy")

    second = subprocess.Popen([exe])
    other = atspi.wait_app(pid=second.pid)
    other_display = atspi.find(other, role="label", description="Display")
    atspi.wait_text(other_display, "0")
    atspi.menu(other, "Edit", "Paste")
    atspi.wait_text(other_display, "15")
    pasted = atspi.rows(atspi.find(other, name="Tape lines", role="list"))
    if pasted != expected:
        raise SystemExit("pasted tape %r, expected %r" % (pasted, expected))
    print("pasted as keys:", pasted)
finally:
    for process in (first, second):
        if process and process.poll() is None:
            process.terminate()
