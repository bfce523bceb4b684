#!/usr/bin/python3
"""The program runs natively on a Wayland compositor and its display repaints.

    tests/desktop/session.sh --wm none --wayland python3 tests/desktop/wayland.py BUILD_DIR

weston runs on the X server (its X11 back end); the program, told to prefer
Wayland by [Settings] Platform=wayland, must open no window on the X server
itself. (The tape window is a window of its own on Wayland, made but hidden.)
The main window's stored place stays as it was, run after run. Keys typed into weston's window reach it, and the display's lime
pixels grow from the one digit "0" to the two digits "30".
"""

import subprocess
import sys
import time

from desktop import CheckFailed, Program, check, output, run, visible_windows, wait_for


def lime_pixels():
    """How many pixels of the X screen (weston's output on it) are pure lime."""
    return len(lime_points())


def lime_points():
    """The pure lime pixels of the X screen (weston's output on it) as (x, y)."""
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True).stdout
    # "P6", width, height, maxval, each followed by one blank, then RGB bytes.
    header = ppm.split(maxsplit=4)
    width = int(header[1])
    pixels = ppm[len(ppm) - width * int(header[2]) * 3:]
    lime = b"\x00\xff\x00"
    points = []
    start = pixels.find(lime)
    while start >= 0:
        if start % 3 == 0:
            points.append(((start // 3) % width, (start // 3) // width))
        start = pixels.find(lime, start + 1)
    return points


def steady_lime():
    last = -1
    for _ in range(30):
        now = lime_pixels()
        if now == last and now > 0:
            return now
        last = now
        time.sleep(0.3)
    raise CheckFailed("the display never settled (lime pixels: %d)" % last)


def main():
    program = Program(sys.argv[1])
    # weston puts a new window anywhere, also over the main window's display:
    # the tape window stays hidden here.
    program.write_settings("[Settings]\nPlatform=wayland\nTapeVisible=0\n"
                           "[MainForm Settings]\nLeft=474\nTop=326\n")
    process = program.start()
    try:
        wait_for("the display on weston's output", lambda: lime_pixels() > 0, 15)
        before = steady_lime()
        check(not visible_windows(process.pid), "the program opened a window on the X server")
        weston = [line.split()[0] for line in output("xwininfo", "-root", "-children").splitlines()
                  if "Weston Compositor" in line]
        check(weston, "weston's window is not there")
        subprocess.run(["xdotool", "windowfocus", "--sync", weston[0]], check=False)
        # A click on the display gives the main window weston's keyboard focus.
        x, y = lime_points()[0]
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1", "mousemove", "0", "0"],
                       check=True)
        keys = ["1", "2", "plus", "3", "equal", "asterisk", "2", "equal"]
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)
        wait_for("the display to repaint", lambda: lime_pixels() > before * 3 // 2)
        after = steady_lime()
        print("lime pixels of the display: %d showing 0, %d after 12+3=*2=" % (before, after))
        check(after > before * 3 // 2, "the display did not repaint on Wayland")
        process.terminate()
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()
    # Wayland tells no program where its windows are: the stored place stays.
    for run in range(2):
        main = program.settings()["MainForm Settings"]
        check((main["Left"], main["Top"]) == ("474", "326"),
              "the stored place moved to %s,%s" % (main["Left"], main["Top"]))
        if run == 0:
            process = program.start()
            try:
                wait_for("the display on weston's output", lambda: lime_pixels() > 0, 15)
                process.terminate()
                program.wait()
            finally:
                program.stop()
    print("the stored place stayed 474,326 over two runs")


if __name__ == "__main__":
    run(main)
