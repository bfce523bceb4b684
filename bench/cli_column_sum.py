#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""numarill-cli summing a column of amounts, against awk on the same column.

    python3 bench/cli_column_sum.py [BUILD_DIR] [RUNS] [LINES]

Writes a column of LINES (default 1,000,000) two-decimal amounts typed as key
lines ("1234.56+", the last line "="), then runs, RUNS times (default 5) and
alternating, `numarill-cli` reading the column (the tape goes to /dev/null)
and `awk '{s+=$1} END {print s}'` on the same file (awk reads "1234.56+" as
1234.56). Prints each program's median CPU time (user + system, which other
work on the machine hardly changes) and wall time, and the ratio of the
medians. A second set of runs uses `numarill-cli --quiet`, which prints no tape.
"""

import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, path):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(path, "rb") as source:
        subprocess.run(command, stdin=source, stdout=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def write_column(path, lines):
    rng = random.Random(18)
    with open(path, "w") as out:
        for _ in range(lines):
            out.write("%d.%02d+\n" % (rng.randrange(0, 10000), rng.randrange(0, 100)))
        out.write("=\n")


def compare(name, cli, awk, path, runs):
    results = {name: [], "awk": []}
    for _ in range(runs):
        results[name].append(timed(cli, path))
        results["awk"].append(timed(awk, path))
    cpu = {k: statistics.median(c for c, _ in v) for k, v in results.items()}
    wall = {k: statistics.median(w for _, w in v) for k, v in results.items()}
    print("%-22s CPU %.3f s  wall %.3f s" % (name, cpu[name], wall[name]))
    print("%-22s CPU %.3f s  wall %.3f s" % ("awk", cpu["awk"], wall["awk"]))
    print("ratio (CPU) %.1f x   ratio (wall) %.1f x" %
          (cpu[name] / max(cpu["awk"], 1e-9), wall[name] / max(wall["awk"], 1e-9)))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    lines = int(sys.argv[3]) if len(sys.argv) > 3 else 1000000
    program = os.path.join(build, "src/cli/numarill-cli")
    if not os.access(program, os.X_OK):
        raise SystemExit("no %s: build the target numarill-cli first" % program)
    awk = ["awk", "{s+=$1} END {print s}"]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "column.txt")
        write_column(path, lines)
        print("%d key lines, %d runs each, alternating" % (lines + 1, runs))
        compare("numarill-cli", [program], awk, path, runs)
        compare("numarill-cli --quiet", [program, "--quiet"], awk, path, runs)


if __name__ == "__main__":
    main()
