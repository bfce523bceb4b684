#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Ctrl+Tab and Shift+Ctrl+Tab move the keyboard between the two windows.

    tests/desktop/session.sh --wm openbox python3 tests/desktop/switchkeys.py BUILD_DIR

Each key is pressed as the X server delivers it (Shift with Tab is ISO_Left_Tab
on the usual keymaps), in the main window and then in the tape window; each
press must hand the keyboard to the other window.
"""

import subprocess
import sys

from desktop import Program, check, main_and_tape, output, run, wait_for


def focused():
    return output("xdotool", "getwindowfocus").strip()


def main():
    program = Program(sys.argv[1])
    process = program.start()
    try:
        main_window, tape = main_and_tape(process.pid)
        for keys in ("ctrl+Tab", "shift+ctrl+Tab"):
            for source, target, name in ((main_window, tape, "tape"),
                                         (tape, main_window, "main")):
                source.key(keys)
                wait_for("%s to move the keyboard to the %s window (it is in %s)"
                         % (keys, name, focused()),
                         lambda target=target: focused() == str(int(target.id, 0)))
        print("Ctrl+Tab and Shift+Ctrl+Tab moved the keyboard both ways")
        process.terminate()
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()


if __name__ == "__main__":
    run(main)
