#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A held command shortcut runs once, with the X server's own auto-repeat.

    tests/desktop/session.sh --wm openbox python3 tests/desktop/heldkeys.py BUILD_DIR [RUNS]

With Keep tape between sessions on, the kept file shows the tape:
1. 1+2+...+10= gives 11 lines; Ctrl+N held for 1.5 s empties the tape once,
   so Ctrl+Z brings all 11 lines back (a second New tape would have dropped
   the first one's undo); held again and followed by 7=, the tape is 7 = and
   7 T.
2. Ctrl+Del held for 2 s on the second line, highlighted in the tape window,
   deletes that one line: 10 lines are left, and Ctrl+Z brings back 11.
RUNS (default 1) repeats both in one session.
"""

import os
import subprocess
import sys
import time

from desktop import Program, check, main_and_tape, run, wait_for

TYPED = "+".join(str(n) for n in range(1, 11)) + "="


def kept_lines(cli, kept):
    if not os.path.exists(kept):
        return []
    printed = subprocess.run([cli, "--print", kept], capture_output=True, text=True).stdout
    return [line.split("\t")[0].strip() + " " + line.split("\t")[1].strip()
            for line in printed.splitlines() if "\t" in line]


def hold(window, keys, seconds):
    window.key("shift")  # the focus on the window; Shift alone types nothing
    subprocess.run(["xdotool", "keydown", keys], check=True)
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", keys], check=True)


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    cli = os.path.join(build, "src", "cli", "numarill-cli")
    program = Program(build)
    kept = os.path.join(program.state, "numarill", "current.tape")
    program.write_settings("[Settings]\nKeepTape=1\n")
    process = program.start()
    try:
        window, tape = main_and_tape(process.pid)
        for attempt in range(1, runs + 1):
            window.key("Escape")
            window.type(TYPED)
            full = wait_for("the typed tape kept",
                            lambda: (lambda lines: lines if len(lines) == 11 and
                                     lines[-1] == "55 T" else None)(kept_lines(cli, kept)))

            # The kept file holds a tape cut by New tape until the next key,
            # so that Undo can bring it back.
            hold(window, "ctrl+n", 1.5)
            window.key("ctrl+z")
            time.sleep(2.5)
            lines = kept_lines(cli, kept)
            check(lines == full, "run %d: held Ctrl+N, then Undo: %r" % (attempt, lines))
            # New tape ran: the next number starts a tape of its own.
            hold(window, "ctrl+n", 1.5)
            window.type("7=")
            lines = wait_for("the new tape kept",
                             lambda: (lambda lines: lines if lines != full else None)(
                                 kept_lines(cli, kept)))
            check(lines == ["7 =", "7 T"], "run %d: held Ctrl+N, then 7=: %r" % (attempt, lines))
            window.key("ctrl+n")
            window.type(TYPED)
            wait_for("the typed tape kept again", lambda: kept_lines(cli, kept) == full)

            # The second line highlighted in the tape window.
            window.key("ctrl+Tab")
            tape.key("Home", "Down")
            hold(tape, "ctrl+Delete", 2.0)
            wait_for("the tape after the deletion kept",
                     lambda: kept_lines(cli, kept) != full)
            time.sleep(2.5)  # a second deletion would be kept by now
            lines = kept_lines(cli, kept)
            check(lines == [full[0]] + full[2:-1] + ["53 T"],
                  "run %d: held Ctrl+Del left %d lines: %r" % (attempt, len(lines), lines))
            window.key("ctrl+z")
            lines = wait_for("the tape back after Undo",
                             lambda: (lambda lines: lines if len(lines) == 11 else None)(
                                 kept_lines(cli, kept)))
            check(lines == full, "run %d: Undo after Ctrl+Del: %r" % (attempt, lines))
            window.key("ctrl+n")
            print("run %d: held Ctrl+N and Ctrl+Del each ran once" % attempt)
    finally:
        program.stop()


if __name__ == "__main__":
    run(main)
