#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows come back where they were, frame against frame, run after run.

    tests/desktop/session.sh [--wm openbox|none] python3 tests/desktop/places.py BUILD_DIR

1. A first start without settings: the tape window's frame stands with its left
   edge at the main window's frame's right edge and the same top.
2. Closed with Ctrl+F4, the settings file holds both frames exactly.
3. Three more runs: both frames come back exactly there and are saved unchanged
   (no creep by the title bar's height).
4. A tape window stored far off the screen comes back with its whole title bar
   on the screen, beside the main window rather than over it.

    tests/desktop/places.py BUILD_DIR --fit SCALE

runs instead, with QT_SCALE_FACTOR=SCALE, places saved on a larger screen at a
scale of 1 (and a title bar just above the screen): each time both frames,
title bars included, lie wholly on the screen (session.sh's DESKTOP_SCREEN,
for example 800x600x24), or, larger than it, at its top or left edge; at a
fractional scale give or take the pixel of rounding.
"""

import sys

from desktop import Program, check, main_and_tape, output, run, stored_rect


def run_once(program):
    process = program.start()
    try:
        main, tape = main_and_tape(process.pid)
        frames = (main.frame(), tape.frame())
        main.key("ctrl+F4")
        check(program.wait() == 0, "Ctrl+F4 did not end the program with status 0")
    finally:
        program.stop()
    settings = program.settings()
    stored = (stored_rect(settings, "MainForm Settings"), stored_rect(settings, "TapeForm Settings"))
    return frames, stored


# Places saved at a scale of 1 on 1280 x 1024: both windows low on the right;
# a main window whose title bar stands just above the screen.
SAVED_PLACES = [
    "[MainForm Settings]\nLeft=900\nTop=700\n"
    "[TapeForm Settings]\nLeft=1228\nTop=520\nRight=1460\nBottom=1000\n",
    "[MainForm Settings]\nLeft=300\nTop=389\n",
    "[MainForm Settings]\nLeft=100\nTop=-20\n",
    "[MainForm Settings]\nLeft=100\nTop=-23\n",
]


def screen_size():
    fields = dict(line.strip().partition(":")[::2] for line in
                  output("xwininfo", "-root").splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def on_screen(start, end, size, slack):
    """Wholly on the screen where the extent fits, else at its start edge."""
    if end - start <= size:
        return start >= -slack and end <= size + slack
    return -slack <= start <= slack


def check_fits(program, scale):
    width, height = screen_size()
    # At a fractional scale a logical pixel is not a whole number of the
    # screen's: the frame's edges round by a pixel.
    slack = 0 if float(scale).is_integer() else 1
    for places in SAVED_PLACES:
        program.write_settings(places)
        process = program.start(env={"QT_SCALE_FACTOR": scale})
        try:
            main, tape = main_and_tape(process.pid)
            for name, window in (("main", main), ("tape", tape)):
                left, top, right, bottom = window.frame()
                check(on_screen(left, right, width, slack) and on_screen(top, bottom, height, slack),
                      "scale %s, %dx%d screen, %r: the %s window's frame %r is not wholly on it"
                      % (scale, width, height, places, name, (left, top, right, bottom)))
            process.terminate()
            program.wait()
        finally:
            program.stop()
    print("scale %s on %dx%d: both frames wholly on the screen for %d saved places"
          % (scale, width, height, len(SAVED_PLACES)))


def main():
    program = Program(sys.argv[1])
    if len(sys.argv) > 3 and sys.argv[2] == "--fit":
        check_fits(program, sys.argv[3])
        return
    (main_frame, tape_frame), stored = run_once(program)
    print("first start: main frame", main_frame, "tape frame", tape_frame)
    check(tape_frame[0] == main_frame[2] and tape_frame[1] == main_frame[1],
          "the tape window's frame %r is not beside the main window's %r" % (tape_frame, main_frame))
    check(stored == (main_frame[:2], tape_frame),
          "saved %r, the frames were %r %r" % (stored, main_frame, tape_frame))
    for run in range(2, 5):
        frames, again = run_once(program)
        check(frames == (main_frame, tape_frame),
              "run %d: frames %r, first %r" % (run, frames, (main_frame, tape_frame)))
        check(again == stored, "run %d: saved %r, before %r" % (run, again, stored))
    print("four runs: both frames came back exactly and were saved unchanged")

    program.write_settings("[MainForm Settings]\nLeft=100\nTop=150\n"
                           "[TapeForm Settings]\nLeft=-2000\nTop=-900\nRight=-1800\nBottom=-400\n")
    process = program.start()
    try:
        main, tape = main_and_tape(process.pid)
        m, t = main.frame(), tape.frame()
        print("a tape window stored off the screen comes back at", t)
        check(t[0] >= 0 and t[1] >= 0, "its title bar is off the screen: %r" % (t,))
        overlap = min(m[2], t[2]) > max(m[0], t[0]) and min(m[3], t[3]) > max(m[1], t[1])
        check(not overlap, "it covers the main window: %r over %r" % (t, m))
        process.terminate()
        program.wait()
    finally:
        program.stop()


if __name__ == "__main__":
    run(main)
