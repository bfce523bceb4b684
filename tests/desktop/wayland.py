#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program runs natively on a Wayland compositor and its display repaints.

    tests/desktop/session.sh --wm none --wayland python3 tests/desktop/wayland.py BUILD_DIR

weston runs on the X server (its X11 back end); the program, told to prefer
Wayland by [Settings] Platform=wayland, must open no window on the X server
itself. (The tape window is a window of its own on Wayland, made but hidden.)
The main window's stored place stays as it was, run after run. A click on
the display (its lime pixels, looked for only inside the program's window)
gives it weston's keyboard focus; keys typed reach it, and the display's lime
pixels grow from the one digit "0" to the two digits "30".
"""

import sys

from desktop import CheckFailed, Program, check, run, visible_windows, wait_for
from weston import Output


def give_keys(weston, before):
    """Clicks the display until a key typed reaches the program: "8" must
    change the display, Esc (clear all) bring back the "0"."""
    for attempt in range(5):
        x, y = weston.lime()[0]
        weston.click(x, y)
        weston.key("8")
        try:
            wait_for("the display to show the 8", lambda: len(weston.lime()) != before, 3)
        except CheckFailed:
            continue
        weston.key("Escape")
        wait_for("Esc to clear the display", lambda: len(weston.lime()) == before)
        return attempt + 1
    raise CheckFailed("no key reached the program after five clicks on its display")


def main():
    program = Program(sys.argv[1])
    # weston puts a new window anywhere, also over the main window's display:
    # the tape window stays hidden here.
    program.write_settings("[Settings]\nPlatform=wayland\nTapeVisible=0\n"
                           "[MainForm Settings]\nLeft=474\nTop=326\n")
    weston = Output()
    process = program.start()
    try:
        box = weston.find_program()
        print("the program's window on weston's output: %d,%d to %d,%d" % box)
        before = weston.steady_lime()
        check(not visible_windows(process.pid), "the program opened a window on the X server")
        clicks = give_keys(weston, before)
        keys = ["1", "2", "plus", "3", "equal", "asterisk", "2", "equal"]
        weston.key(*keys)
        wait_for("the display to repaint", lambda: len(weston.lime()) > before * 3 // 2, 20)
        after = weston.steady_lime()
        print("lime pixels of the display: %d showing 0, %d after 12+3=*2= (%d click(s))"
              % (before, after, clicks))
        check(after > before * 3 // 2, "the display did not repaint on Wayland")
        process.terminate()
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()
    # Wayland tells no program where its windows are: the stored place stays.
    for run_number in range(2):
        main_place = program.settings()["MainForm Settings"]
        check((main_place["Left"], main_place["Top"]) == ("474", "326"),
              "the stored place moved to %s,%s" % (main_place["Left"], main_place["Top"]))
        if run_number == 0:
            process = program.start()
            try:
                weston.find_program()
                process.terminate()
                check(program.wait() == 0, "SIGTERM did not end the program with status 0")
            finally:
                program.stop()
    print("the stored place stayed 474,326 over two runs")


if __name__ == "__main__":
    run(main)
