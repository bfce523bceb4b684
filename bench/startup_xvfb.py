#!/usr/bin/env python3
"""Start-up to the main window mapped: numarill beside a bare Qt window.

    xvfb-run -a python3 bench/startup_xvfb.py [BUILD_DIR] [RUNS]

Starts each program RUNS times (default 15), alternating, on the X display of
the environment (run it under xvfb-run or an Xvfb of your own), and measures
the time from the start of the process to its main window being mapped
(visible to xdotool). Prints the median of each and their ratio. numarill runs
with a settings file of its own beside it, as always; the measurement ends
before its conversion data is loaded (the window is on the screen by then).
Needs xdotool.
"""

import os
import statistics
import subprocess
import sys
import time


def mapped_after(command, title):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        while True:
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.strip()
            if found:
                return time.perf_counter() - start
            if process.poll() is not None:
                raise SystemExit("%s ended before its window showed: %s"
                                 % (command[0], process.stderr.read().decode(errors="replace")))
            if time.perf_counter() - start > 20:
                raise SystemExit("%s showed no window in 20 s" % command[0])
    finally:
        process.terminate()
        process.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    if not os.environ.get("DISPLAY"):
        raise SystemExit("no DISPLAY: run under xvfb-run -a")
    env_platform = os.environ.setdefault("QT_QPA_PLATFORM", "xcb")
    numarill = [os.path.join(build, "src/ui/numarill")]
    bare = [os.path.join(build, "bench/bare_window")]
    # One start of each first, so that both find their libraries in the page
    # cache (and the X server is surely up).
    for command, title in ((numarill, "Numarill"), (bare, "Bare")):
        for attempt in range(3):
            try:
                mapped_after(command, title)
                break
            except SystemExit:
                if attempt == 2:
                    raise
                time.sleep(0.5)
    times = {"numarill": [], "bare": []}
    for _ in range(runs):
        times["bare"].append(mapped_after(bare, "Bare"))
        times["numarill"].append(mapped_after(numarill, "Numarill"))
    bare_median = statistics.median(times["bare"])
    numarill_median = statistics.median(times["numarill"])
    print("platform %s, %d runs each" % (env_platform, runs))
    print("bare Qt window: median %.1f ms" % (bare_median * 1000))
    print("numarill:       median %.1f ms" % (numarill_median * 1000))
    print("ratio:          %.2f" % (numarill_median / bare_median))


if __name__ == "__main__":
    main()
