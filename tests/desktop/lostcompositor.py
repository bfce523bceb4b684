#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A lost Wayland compositor is a close: the kept tape and the settings are saved.

    tests/desktop/session.sh --wm none --wayland python3 tests/desktop/lostcompositor.py BUILD_DIR

The program runs natively on the session's weston, 12+3= is typed, and weston
is killed with SIGKILL half a second later, before the kept tape's own write
two seconds after the change. The program ends within a few seconds, the
settings file holds the windows' places and the kept tape ends with 15.
"""

import os
import signal
import subprocess
import sys
import time

from desktop import CheckFailed, Program, check, kept_total, run, wait_for
from wayland import give_keys
from weston import Output


def session_weston():
    """The pid of the weston that serves this session's runtime folder."""
    runtime = os.environ["XDG_RUNTIME_DIR"].encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as file:
                command = file.read().split(b"\0")
            with open("/proc/%s/environ" % entry, "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if os.path.basename(command[0]) == b"weston" and \
                b"XDG_RUNTIME_DIR=" + runtime in environment:
            return int(entry)
    raise CheckFailed("the session's weston was not found")


def main():
    build = sys.argv[1]
    program = Program(build)
    kept = os.path.join(program.state, "numarill", "current.tape")
    program.write_settings("[Settings]\nPlatform=wayland\nTapeVisible=0\nKeepTape=1\n"
                           "[MainForm Settings]\nLeft=474\nTop=326\n")
    weston = Output()
    process = program.start()
    try:
        weston.find_program()
        before = weston.steady_lime()
        give_keys(weston, before)
        weston.key("1", "2", "plus", "3", "equal")
        wait_for("the display to repaint", lambda: len(weston.lime()) != before, 20)
        weston.steady_lime()
        time.sleep(0.5)
        os.kill(session_weston(), signal.SIGKILL)
        try:
            status = process.wait(15)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program did not end without its compositor")
    finally:
        program.stop()
    settings = program.settings()
    # The file written before the start holds no section of the tape window's.
    check(settings.has_section("TapeForm Settings"),
          "the settings were not saved (status %r): %s" % (status, open(program.ini).read()))
    check(kept_total(build, kept) == "15",
          "the kept tape ends with %r, not 15" % kept_total(build, kept))
    print("weston killed: the program ended (status %r), settings saved, the last change kept"
          % status)


if __name__ == "__main__":
    run(main)
