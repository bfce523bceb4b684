#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keep tape between sessions is on at first and survives a crash, and a signal
to end saves the settings as Exit does.

    tests/desktop/session.sh [--wm openbox|none] python3 tests/desktop/keptape.py BUILD_DIR

1. A first start, with no settings file, keeps the tape: 12+3= is kept within a
   few seconds; the program is killed with SIGKILL.
2. The next start opens the kept tape: +1= goes on from 15 to 16.
3. SIGTERM, SIGINT and SIGHUP each end the program with status 0 and the
   settings and places saved.
4. Options > Keep tape between sessions turns it off: KeepTape=0 is written at
   once and the kept file deleted; the next start, with KeepTape=0, opens an
   empty tape and keeps nothing.
"""

import os
import signal
import sys

from desktop import Program, check, kept_tape, main_and_tape, run, wait_for


def main():
    build = sys.argv[1]
    program = Program(build)
    kept = os.path.join(program.state, "numarill", "current.tape")
    check(not os.path.exists(program.ini) and not os.path.exists(kept), "not a first start")
    process = program.start()
    try:
        main_window, _ = main_and_tape(process.pid)
        main_window.type("12+3=")
        wait_for("the kept tape", lambda: os.path.exists(kept))
        process.kill()
        process.wait()
    finally:
        program.stop()
    print("a first start kept the tape before SIGKILL")

    process = program.start()
    try:
        main_window, _ = main_and_tape(process.pid)
        main_window.type("+1=")
        # The keys and the signal reach the program on different ways: the
        # signal follows once the keys are kept.
        wait_for("the kept tape to go on to 16",
                 lambda: kept_tape(build, kept).rstrip("\n").split("\n")[-1].split("\t")[0]
                 .strip() == "16", 20)
        process.send_signal(signal.SIGTERM)
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()
    printed = kept_tape(build, kept)
    numbers = [line.split("\t")[0].strip() for line in printed.splitlines()]
    check(numbers[-1:] == ["16"], "the kept tape after the next run reads %r" % printed)
    print("the next start went on from the kept tape:", " ".join(numbers))

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        os.remove(program.ini)
        process = program.start()
        try:
            main_and_tape(process.pid)
            process.send_signal(number)
            status = program.wait()
        finally:
            program.stop()
        settings = program.settings()
        check(status == 0, "%s: exit status %r" % (number.name, status))
        check(settings.has_section("MainForm Settings") and settings.has_section("Settings"),
              "%s: the settings were not saved" % number.name)
        print(number.name, "closed the program normally, settings saved")

    process = program.start()
    try:
        main_window, _ = main_and_tape(process.pid)
        main_window.key("alt+o", "k")
        wait_for("KeepTape=0 in the settings file",
                 lambda: program.settings().get("Settings", "KeepTape", fallback="") == "0")
        wait_for("the kept tape deleted", lambda: not os.path.exists(kept))
        process.send_signal(signal.SIGTERM)
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()
    process = program.start()
    try:
        main_window, _ = main_and_tape(process.pid)
        main_window.type("2+3=")
        process.send_signal(signal.SIGTERM)
        check(program.wait() == 0, "SIGTERM did not end the program with status 0")
    finally:
        program.stop()
    check(not os.path.exists(kept), "a tape was kept with KeepTape=0")
    print("turned off: KeepTape=0 written at once, the kept tape deleted, nothing kept after")


if __name__ == "__main__":
    run(main)
