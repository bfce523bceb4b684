#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every check of the real program on a desktop, each in a session of its
# own (session.sh): under Xvfb with the openbox window manager and on a bare X
# server, and natively on Wayland (weston on Xvfb).
#
#   tests/desktop/run-checks.sh [BUILD_DIR]     (default: build)
#
# A check whose tools are not installed is skipped (Xvfb, openbox, weston;
# scripts/packages.sh lists them). Exit status 1 when a check failed.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${1:-build}")
[[ -x $build/src/ui/numarill ]] || { echo "no desktop program in $build" >&2; exit 1; }

failed=0
run() {
  local name=$1 status
  shift
  echo "--- $name"
  "$here/session.sh" "$@"
  status=$?
  case $status in
    0) echo "--- $name: passed" ;;
    77) echo "--- $name: skipped" ;;
    *) echo "--- $name: FAILED ($status)"; failed=1 ;;
  esac
}

run "places under openbox" --wm openbox python3 "$here/places.py" "$build"
run "places without a window manager" --wm none python3 "$here/places.py" "$build"
for scale in 1 1.5 2; do
  DESKTOP_SCREEN=800x600x24 run "places from a larger screen on 800x600 at scale $scale" \
    --wm openbox python3 "$here/places.py" "$build" --fit "$scale"
done
run "kept tape and signals under openbox" --wm openbox python3 "$here/keptape.py" "$build"
run "the keyboard back after a dialog under openbox" --wm openbox python3 "$here/focus.py" "$build"
run "held command shortcuts run once under openbox" --wm openbox python3 "$here/heldkeys.py" "$build"
run "closing with Convert options open, 20 times" --wm openbox python3 "$here/closeconvert.py" "$build"
run "a second signal during the exit" --wm openbox python3 "$here/exitsignals.py" "$build"
run "the X server killed" --wm none python3 "$here/lostdisplay.py" "$build"
run "the Wayland compositor killed" --wm none --wayland python3 "$here/lostcompositor.py" "$build"
run "a copy pasted into another program" --wm openbox python3 "$here/paste.py" "$build"
run "Ctrl+Tab and Shift+Ctrl+Tab under openbox" --wm openbox python3 "$here/switchkeys.py" "$build"
run "natively on Wayland (weston)" --wm none --wayland python3 "$here/wayland.py" "$build"
run "every dialog maximized on Wayland (weston)" --wm none --wayland python3 "$here/dialogs.py" "$build"
exit "$failed"
