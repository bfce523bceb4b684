#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A dialog opened from the tape window gives the keyboard back to it.

    tests/desktop/session.sh --wm openbox python3 tests/desktop/focus.py BUILD_DIR

12+3= is typed into the main window; in the tape window Up highlights a line
and Shift+Ctrl+N opens the note dialog, which gets "rent" and Enter. The window
manager hands the keyboard to the dialog's owner, the main window; the program
must give it back to the tape window, where Up and Ctrl+L work on the tape.
"""

import subprocess
import sys

from desktop import Program, check, main_and_tape, output, run, visible_windows, wait_for


def focused():
    return output("xdotool", "getwindowfocus").strip()


def main():
    program = Program(sys.argv[1])
    process = program.start()
    try:
        main_window, tape = main_and_tape(process.pid)
        main_window.type("12+3=")
        before = {w.id for w in visible_windows(process.pid)}
        tape.key("Up", "shift+ctrl+n")
        dialog = wait_for("the note dialog", lambda: [
            w for w in visible_windows(process.pid) if w.id not in before])[0]
        wait_for("the keyboard in the note dialog", lambda: focused() == str(int(dialog.id, 0)))
        subprocess.run(["xdotool", "type", "--delay", "30", "rent"], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_for("the note dialog to close", lambda: dialog.id not in {
            w.id for w in visible_windows(process.pid)})
        wait_for("the keyboard back in the tape window (it is in %s, the main window is %s)"
                 % (focused(), int(main_window.id, 0)),
                 lambda: focused() == str(int(tape.id, 0)))
        print("the note dialog gave the keyboard back to the tape window")
        process.terminate()
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()


if __name__ == "__main__":
    run(main)
