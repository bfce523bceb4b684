#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""On Wayland no dialog ends the program when the compositor maximizes it.

    tests/desktop/session.sh --wm none --wayland python3 tests/desktop/dialogs.py BUILD_DIR

The program runs natively on weston. Each of its dialogs and windows is
opened with the keys a person would use and maximized with weston's own key
(Super+Shift+M), as the maximize button of its title bar does; the pointer
then passes over the output, so that every window draws again. The program
must still run, the dialog close with its key (Esc) and weston's output come
back to the main window as it was. A window whose size cannot follow the
compositor breaks the Wayland protocol, and the compositor ends the program.
At the end keys still reach the main window.
"""

import os
import subprocess
import sys
import time

from desktop import CheckFailed, Program, check, run, wait_for
from weston import Output

# What opens each window, and what closes it; the Open dialog's file is a
# damaged tape, so that accepting it brings the error message.
WINDOWS = [
    ("Paste options", ["shift+ctrl+v"], ["Escape"]),
    ("Convert options", ["shift+ctrl+t"], ["Escape"]),
    ("About", ["alt+h", "a"], ["Escape"]),
    ("Note", ["shift+ctrl+n"], ["Escape"]),
    ("Tape font", ["alt+t", "f"], ["Escape"]),
    ("Save tape", ["ctrl+s"], ["Escape"]),
    ("Print tape", ["shift+ctrl+p"], ["Escape"]),
    ("Help", ["F1"], ["Escape"]),
    ("Open saved tape", ["ctrl+o"], None),
    ("the message that the file cannot be opened", None, ["Escape"]),
]


def alive(process, what):
    if process.poll() is not None:
        raise CheckFailed("the program ended (status %d) when %s was maximized"
                          % (process.returncode, what))


def stir(weston, process, what):
    """Moves the pointer over the output, so that what it passes draws again,
    and watches the program for a while."""
    for x, y in ((512, 384), (200, 150), (800, 600), (512, 700), (900, 100)):
        subprocess.run(["xdotool", "mousemove", "--window", weston.window, str(x), str(y)],
                       check=True)
        time.sleep(0.2)
        alive(process, what)
    weston.park_corner()
    end = time.monotonic() + 1.5
    while time.monotonic() < end:
        alive(process, what)
        time.sleep(0.1)


def main():
    program = Program(sys.argv[1])
    program.write_settings("[Settings]\nPlatform=wayland\nTapeVisible=0\n")
    damaged = os.path.join(program.folder, "damaged.tape")
    with open(damaged, "wb") as file:
        file.write(b"\x00\x01 not a tape\n")
    weston = Output()
    process = program.start()
    try:
        weston.find_program()
        zero = weston.steady_lime()
        x, y = weston.lime()[0]
        weston.click(x, y)
        # A line on the tape, for the note.
        weston.key("1", "plus")
        wait_for("the display to show 1", lambda: len(weston.lime()) != zero)
        main_window = weston.settled()
        for what, opening, closing in WINDOWS:
            if opening:
                weston.key(*opening)
            window = weston.settled(differs_from=main_window)
            weston.maximize()
            stir(weston, process, what)
            grown = weston.settled()
            print("%s: maximized, the program runs (drawn: %s)" % (what, grown.drawn()))
            if closing:
                weston.key(*closing)
                weston.settled(differs_from=window)
                alive(process, what)
        back = weston.settled()
        check(back.pixels == main_window.pixels,
              "the output did not come back to the main window alone (%s differs)"
              % (back.changed(main_window),))
        weston.key("Escape")
        wait_for("Esc to clear the display", lambda: len(weston.lime()) == zero)
        process.terminate()
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()
    print("every dialog met a maximize on weston; the program ran on")


if __name__ == "__main__":
    run(main)
