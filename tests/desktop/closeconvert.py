#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Closing while Convert options is open ends the program, every way and every time.

    tests/desktop/session.sh [--wm openbox|none] python3 tests/desktop/closeconvert.py BUILD_DIR

Twenty runs in a row, taking turns with Ctrl+F4, SIGTERM, SIGINT and SIGHUP:
Options > Convert options (Shift+Ctrl+T) is opened, then the program is closed.
Each run ends with status 0, the settings file written (with the dialog's place)
and the kept tape's lock free: the next start opens the kept tape without the
message of another running program.
"""

import os
import signal
import sys

from desktop import Program, check, main_and_tape, output, run, wait_for

RUNS = 20
WAYS = ("ctrl+F4", signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def convert_dialog(pid):
    return output("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                  "^Convert options$").split()


def main():
    program = Program(sys.argv[1])
    counts = {}
    for attempt in range(RUNS):
        way = WAYS[attempt % len(WAYS)]
        name = way if isinstance(way, str) else way.name
        if os.path.exists(program.ini):
            os.remove(program.ini)
        process = program.start()
        try:
            main_window, _ = main_and_tape(process.pid)
            main_window.key("shift+ctrl+t")
            wait_for("the Convert options dialog", lambda: convert_dialog(process.pid))
            if isinstance(way, str):
                main_window.key(way)
            else:
                process.send_signal(way)
            status = program.wait()
        finally:
            program.stop()
        settings = program.settings()
        check(status == 0, "run %d (%s): exit status %r" % (attempt + 1, name, status))
        check(settings.has_section("MainForm Settings") and settings.has_section("ConvForm Settings"),
              "run %d (%s): the settings were not saved: %r" % (attempt + 1, name,
                                                                  settings.sections()))
        counts[name] = counts.get(name, 0) + 1
    print("closed with Convert options open, status 0 and settings saved:",
          ", ".join("%s %d" % item for item in counts.items()))


if __name__ == "__main__":
    run(main)
