#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A lost display is a close: the kept tape and the settings are saved.

    tests/desktop/session.sh --wm none python3 tests/desktop/lostdisplay.py BUILD_DIR

The check starts an X server of its own (Xvfb), runs the program on it, types
12+3= and kills the X server with SIGKILL half a second later, before the kept
tape's own write two seconds after the change. The program ends within a few
seconds, the settings file holds the windows' places and the kept tape holds
the last change. Three runs in a row, the tape growing by +1= each time.
"""

import os
import signal
import subprocess
import sys
import time

from desktop import CheckFailed, Program, check, kept_total, main_and_tape, run

RUNS = 3


def start_x_server():
    """An Xvfb of the check's own; returns the process and its display name."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL,
                              start_new_session=True)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            byte = pipe.read(1)
            if not byte:
                break
            number += byte
    check(number.strip(), "the check's X server did not start")
    return server, ":" + number.decode().strip()


def main():
    build = sys.argv[1]
    program = Program(build)
    kept = os.path.join(program.state, "numarill", "current.tape")
    total = 0
    for attempt in range(1, RUNS + 1):
        if os.path.exists(program.ini):
            os.remove(program.ini)
        server, display = start_x_server()
        os.environ["DISPLAY"] = display
        try:
            process = program.start()
            main_window, _ = main_and_tape(process.pid)
            main_window.type("+1=" if total else "12+3=")
            total = total + 1 if total else 15
            time.sleep(0.5)
            server.send_signal(signal.SIGKILL)
            server.wait()
            try:
                status = process.wait(15)
            except subprocess.TimeoutExpired:
                raise CheckFailed("run %d: the program did not end without its display" % attempt)
        finally:
            program.stop()
            if server.poll() is None:
                server.kill()
                server.wait()
        settings = program.settings()
        check(settings.has_section("MainForm Settings") and settings.has_section("Settings"),
              "run %d: the settings were not saved (status %r)" % (attempt, status))
        check(kept_total(build, kept) == str(total),
              "run %d: the kept tape ends with %r, not %d" % (attempt, kept_total(build, kept), total))
    print("the X server killed %d times: the program ended (status %r), settings saved, the last "
          "change kept (total %d)" % (RUNS, status, total))


if __name__ == "__main__":
    run(main)
