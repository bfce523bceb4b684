#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A calculation copied in one running Numarill pastes as keys into another.

    tests/desktop/session.sh [--wm openbox|none] python3 tests/desktop/paste.py BUILD_DIR

The first program types 12+3=, then the tape window's three lines are selected
(a click on the first line, Shift+click on the third) and copied with Ctrl+C; the
second program pastes with Ctrl+V. Both keep their tape between sessions, and
the second's tape, printed by numarill-cli, must be the first's.
"""

import os
import signal
import subprocess
import sys

from desktop import Program, check, clipboard_owner, kept_tape, main_and_tape, run, wait_for


def tape_of(build, program):
    return kept_tape(build, os.path.join(program.state, "numarill", "current.tape"))


def main():
    build = sys.argv[1]
    first, second = Program(build, "first"), Program(build, "second")
    second.state = os.path.join(second.folder, "state")
    for program in (first, second):
        program.write_settings("[Settings]\nKeepTape=1\n")
    # The second program runs before the copy, so that it must hear of the
    # clipboard's change (it keeps what the clipboard offers between changes).
    one = first.start()
    two = second.start()
    try:
        other, _ = main_and_tape(two.pid)
        main_window, tape_window = main_and_tape(one.pid)
        main_window.type("12+3=")
        wait_for("the first program's kept tape", lambda: tape_of(build, first).count("\n") == 3,
                 20)
        left, top, width, height = tape_window.client()
        # The list fills the window below the toolbar: a click on the first
        # line, a Shift+click on the third (lines are about 15 pixels high).
        subprocess.run(["xdotool", "mousemove", str(left + 40), str(top + 40), "click", "1"])
        subprocess.run(["xdotool", "keydown", "shift", "mousemove", str(left + 40),
                        str(top + 75), "click", "1", "keyup", "shift"])
        check(clipboard_owner() == 0, "something owns the clipboard before the copy")
        main_window.key("ctrl+c")
        # The first program takes the clipboard when it has handled Ctrl+C.
        wait_for("the copy to take the clipboard", clipboard_owner, 20)
        other.key("ctrl+v")
        # The paste asks the first program for the data: both must run until
        # the second has kept what it pasted.
        copied = tape_of(build, first)
        wait_for("the second program's kept tape",
                 lambda: tape_of(build, second).count("\n") >= copied.count("\n"), 20)
        for process, program in ((one, first), (two, second)):
            process.send_signal(signal.SIGTERM)
            check(program.wait() == 0, "SIGTERM did not end a program with status 0")
    finally:
        first.stop()
        second.stop()
    copied, pasted = tape_of(build, first), tape_of(build, second)
    check(copied.count("\n") == 3, "the first tape reads %r" % copied)
    check(pasted == copied, "pasted %r, copied %r" % (pasted, copied))
    print("pasted as keys into the second program:", pasted.split("\n")[:-1])


if __name__ == "__main__":
    run(main)
