# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Wayland checks see of weston's output: the X window weston draws
into, read pixel by pixel, and in it only what differs from weston's plain
background (session.sh runs weston without its panel, so with the pointer
off weston's window that is the program's own surfaces alone).
"""

import os
import subprocess
import time

from desktop import CheckFailed, check, output, wait_for

LIME = b"\x00\xff\x00"


def background():
    """weston's background colour as 3 bytes of RGB (session.sh exports it)."""
    value = int(os.environ.get("DESKTOP_WESTON_BACKGROUND", "0xff203040"), 16)
    return bytes(((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF))


def weston_window():
    """The id of weston's window on the X server."""
    def found():
        lines = output("xwininfo", "-root", "-children").splitlines()
        return [line.split()[0] for line in lines if "Weston Compositor" in line]
    return wait_for("weston's window", found, 15)[0]


class Shot:
    """One picture of weston's window: width, height and RGB bytes."""

    def __init__(self, window):
        ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
        # "P6", width, height, maxval, each followed by one blank, then RGB bytes.
        header = ppm.split(maxsplit=4)
        self.width = int(header[1])
        self.height = int(header[2])
        self.pixels = ppm[len(ppm) - self.width * self.height * 3:]

    def row(self, y):
        stride = self.width * 3
        return self.pixels[y * stride:(y + 1) * stride]

    def drawn(self):
        """The rectangle (left, top, right, bottom; right and bottom outside)
        of everything that is not background, or None."""
        plain = background() * self.width
        left, top, right, bottom = self.width, None, 0, None
        for y in range(self.height):
            row = self.row(y)
            if row == plain:
                continue
            if top is None:
                top = y
            bottom = y + 1
            first = next(i for i in range(0, len(row), 3) if row[i:i + 3] != plain[i:i + 3])
            last = next(i for i in range(len(row) - 3, -1, -3) if row[i:i + 3] != plain[i:i + 3])
            left = min(left, first // 3)
            right = max(right, last // 3 + 1)
        return None if top is None else (left, top, right, bottom)

    def changed(self, other):
        """The rectangle of the pixels that differ from another shot, or None."""
        left, top, right, bottom = self.width, None, 0, None
        for y in range(self.height):
            row, before = self.row(y), other.row(y)
            if row == before:
                continue
            if top is None:
                top = y
            bottom = y + 1
            first = next(i for i in range(0, len(row), 3) if row[i:i + 3] != before[i:i + 3])
            last = next(i for i in range(len(row) - 3, -1, -3) if row[i:i + 3] != before[i:i + 3])
            left = min(left, first // 3)
            right = max(right, last // 3 + 1)
        return None if top is None else (left, top, right, bottom)

    def lime(self, box):
        """The pure lime pixels inside box as (x, y)."""
        left, top, right, bottom = box
        points = []
        for y in range(top, bottom):
            row = self.row(y)[left * 3:right * 3]
            start = row.find(LIME)
            while start >= 0:
                if start % 3 == 0:
                    points.append((left + start // 3, y))
                start = row.find(LIME, start + 1)
        return points


class Output:
    """weston's output, looked at only inside the program's window."""

    def __init__(self):
        self.window = weston_window()
        self.box = None

    def shot(self):
        return Shot(self.window)

    def find_program(self, seconds=20):
        """Waits until the program's window is drawn and stays as it is, and
        remembers its rectangle. With the pointer off weston's window nothing
        else is drawn on the background."""
        self.park_pointer()
        last = None
        end = time.monotonic() + seconds
        while True:
            shot = self.shot()
            box = shot.drawn()
            now = (box, len(shot.lime(box))) if box else None
            if now and now == last and now[1] > 0:
                self.box = box
                return box
            last = now
            if time.monotonic() > end:
                raise CheckFailed("the program's window never settled on weston's output (%s)"
                                  % (last,))
            time.sleep(0.3)

    def lime(self):
        check(self.box, "the program's window was not found")
        return self.shot().lime(self.box)

    def steady_lime(self):
        """The count of lime pixels in the program's window once it stays."""
        last = -1
        for _ in range(60):
            now = len(self.lime())
            if now == last and now > 0:
                return now
            last = now
            time.sleep(0.3)
        raise CheckFailed("the display never settled (lime pixels: %d)" % last)

    def focus(self):
        """Gives weston's window the X keyboard focus, so weston gets the keys."""
        def focused():
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=False,
                           capture_output=True)
            return output("xdotool", "getwindowfocus").strip() == str(int(self.window, 0))
        wait_for("the X keyboard focus on weston's window", focused)

    def park_pointer(self):
        """Moves the pointer off weston's window (the X screen is larger):
        before it ever entered, weston draws no pointer on its output."""
        subprocess.run(["xdotool", "mousemove", "--sync", "1279", "1023"], check=False,
                       capture_output=True)

    def park_corner(self):
        """Moves the pointer to the output's corner farthest from the
        program's main window: weston keeps drawing it where it last was."""
        left, top, right, bottom = self.box
        shot = self.shot()
        corner_x = 0 if left > shot.width - right else shot.width - 1
        corner_y = 0 if top > shot.height - bottom else shot.height - 1
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(corner_x),
                        str(corner_y)], check=True)

    def click(self, x, y):
        """Clicks at (x, y) of weston's output, then parks the pointer."""
        self.focus()
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y),
                        "click", "1"], check=True)
        self.park_corner()

    def key(self, *keys, delay=60):
        self.focus()
        subprocess.run(["xdotool", "key", "--delay", str(delay), *keys], check=True)

    def type(self, text):
        self.focus()
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)

    def maximize(self):
        """weston's own key for maximizing the window that has the keyboard
        (Super+Shift+M; the Super key held down as a person does)."""
        self.focus()
        subprocess.run(["xdotool", "keydown", "Super_L", "keydown", "Shift_L", "key", "m",
                        "keyup", "Shift_L", "keyup", "Super_L"], check=True)

    def settled(self, differs_from=None, seconds=15):
        """A shot once two in a row are the same (and, given another shot,
        differ from it)."""
        last = None
        end = time.monotonic() + seconds
        while True:
            shot = self.shot()
            if last is not None and shot.pixels == last.pixels and (
                    differs_from is None or shot.pixels != differs_from.pixels):
                return shot
            last = shot
            if time.monotonic() > end:
                raise CheckFailed("weston's output did not settle"
                                  + (" on something new" if differs_from else ""))
            time.sleep(0.3)
