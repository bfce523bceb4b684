#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A second signal during the exit does not cut the exit saves short.

    tests/desktop/session.sh [--wm openbox|none] python3 tests/desktop/exitsignals.py BUILD_DIR

With the tape kept between sessions (on at first), 12+3= is typed and the
program gets SIGTERM, then SIGHUP 1, 2, 5 and 10 ms later (three runs each, and
one run with a burst of SIGTERM, SIGINT and SIGHUP). Each run ends with status
0, the settings written and the kept tape holding the last change: the next
run's +1= goes on from its total.
"""

import os
import signal
import subprocess
import sys
import time

from desktop import Program, check, kept_total, main_and_tape, run

DELAYS_MS = (1, 2, 5, 10)
RUNS_EACH = 3


def main():
    build = sys.argv[1]
    program = Program(build)
    kept = os.path.join(program.state, "numarill", "current.tape")
    plans = [(signal.SIGTERM, [(delay / 1000, signal.SIGHUP)])
             for delay in DELAYS_MS for _ in range(RUNS_EACH)]
    plans.append((signal.SIGTERM, [(0, signal.SIGTERM), (0, signal.SIGINT), (0.001, signal.SIGHUP),
                                   (0.002, signal.SIGTERM)]))
    total = 0
    for number, (first, later) in enumerate(plans, 1):
        if os.path.exists(program.ini):
            os.remove(program.ini)
        process = program.start()
        try:
            main_window, _ = main_and_tape(process.pid)
            main_window.type("+1=" if total else "12+3=")
            total = total + 1 if total else 15
            # The keys reach the program before the signal (the kept tape's own
            # write comes 2 s after them: this run's is the exit's).
            time.sleep(0.5)
            process.send_signal(first)
            for delay, second in later:
                time.sleep(delay)
                if process.poll() is None:
                    process.send_signal(second)
            status = program.wait()
        finally:
            program.stop()
        what = "run %d (%s)" % (number, ", ".join(
            [first.name] + ["%s after %g ms" % (s.name, d * 1000) for d, s in later]))
        check(status == 0, "%s: exit status %r" % (what, status))
        settings = program.settings()
        check(settings.has_section("MainForm Settings") and settings.has_section("Settings"),
              "%s: the settings were not saved" % what)
        check(kept_total(build, kept) == str(total),
              "%s: the kept tape ends with %r, not %d" % (what, kept_total(build, kept), total))
    print("SIGTERM then SIGHUP at %s ms (%d runs each) and a burst: status 0, settings saved, "
          "the last change kept (total %d)" % (", ".join(map(str, DELAYS_MS)), RUNS_EACH, total))


if __name__ == "__main__":
    run(main)
