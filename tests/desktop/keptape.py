#!/usr/bin/python3
"""Keep tape between sessions survives a crash of the session that turned it on,
and a signal to end saves the settings as Exit does.

    tests/desktop/session.sh [--wm openbox|none] python3 tests/desktop/keptape.py BUILD_DIR

1. Options > Keep tape between sessions writes KeepTape=1 at once.
2. 12+3= is kept within a few seconds; the program is killed with SIGKILL.
3. The next start opens the kept tape: +1= goes on from 15 to 16.
4. SIGTERM, SIGINT and SIGHUP each end the program with status 0 and the
   settings and places saved.
"""

import os
import signal
import sys

from desktop import Program, check, kept_tape, main_and_tape, run, wait_for


def main():
    build = sys.argv[1]
    program = Program(build)
    kept = os.path.join(program.state, "numarill", "current.tape")
    process = program.start()
    try:
        main_window, _ = main_and_tape(process.pid)
        main_window.key("alt+o", "k")
        wait_for("KeepTape=1 in the settings file",
                 lambda: program.settings().get("Settings", "KeepTape", fallback="") == "1")
        main_window.type("12+3=")
        wait_for("the kept tape", lambda: os.path.exists(kept))
        process.kill()
        process.wait()
    finally:
        program.stop()
    print("KeepTape written when toggled; the tape kept before SIGKILL")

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


if __name__ == "__main__":
    run(main)
