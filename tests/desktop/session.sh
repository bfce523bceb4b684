#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# session.sh [--wm openbox|none] [--wayland] CMD [ARG...]
#
# Runs CMD in a private, throw-away desktop session and removes it again:
#   1. Xvfb on a free display (Xvfb picks it and reports it through -displayfd),
#   2. with --wm openbox (the default when installed) the openbox window manager,
#      which frames, places and activates windows as a desktop does,
#   3. a D-Bus session bus when dbus-daemon is installed,
#   4. with --wayland a weston compositor on Xvfb (its X11 back end, one output
#      of 1024x768, its desktop shell without the panel and without animations,
#      on a plain background of DESKTOP_WESTON_BACKGROUND); WAYLAND_DISPLAY then
#      names it. Nothing but the program's own surfaces is drawn on its output.
# Exports DISPLAY, XDG_RUNTIME_DIR (a private folder), DESKTOP_SESSION_DIR (a
# work folder for CMD) and DESKTOP_WM. CMD runs in its own process group; when it
# ends, or this script is interrupted, everything started here is stopped by its
# process id and the folders are removed. Exit status: CMD's; 77 when something
# the session needs is not installed (the check is then skipped).
#
#   DESKTOP_SCREEN   the X screen, default 1280x1024x24
#   DESKTOP_WESTON_BACKGROUND  weston's background, 0xAARRGGBB, default 0xff203040
#                    (exported, so that a check can tell the program's pixels)
set -u

wm=auto
wayland=0
while (($# > 0)); do
  case "$1" in
    --wm) wm=$2; shift 2 ;;
    --wayland) wayland=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if (($# == 0)); then
  echo "usage: $0 [--wm openbox|none] [--wayland] CMD [ARG...]" >&2
  exit 2
fi

skip() {
  echo "session.sh: $*; skipped" >&2
  exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb is not installed (package xvfb)"
if [[ $wm == auto ]]; then
  wm=none
  command -v openbox >/dev/null && wm=openbox
fi
[[ $wm == none ]] || command -v "$wm" >/dev/null || skip "$wm is not installed"
((wayland == 0)) || command -v weston >/dev/null || skip "weston is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/numarill-desktop.XXXXXX")
started=()

stop_all() {
  local pid i alive
  # The newest first: CMD, then weston, openbox, D-Bus, Xvfb.
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
  done
  for ((i = 0; i < 40; i++)); do
    alive=0
    for pid in "${started[@]}"; do
      kill -0 "$pid" 2>/dev/null && alive=1
    done
    ((alive)) || break
    sleep 0.05
  done
  for pid in "${started[@]}"; do
    kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf --one-file-system "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

# Each helper in its own process group, so that stopping it stops its children.
start() {
  setsid "$@" >>"$work/helpers.log" 2>&1 &
  started+=($!)
}

mkdir -m 0700 "$work/runtime" "$work/check"
export XDG_RUNTIME_DIR=$work/runtime
export DESKTOP_SESSION_DIR=$work/check
export DESKTOP_WM=$wm
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# Xvfb writes the number of the display it took, and a newline, to its
# standard output once it accepts connections. -noreset: without a window
# manager the program is the only client, and a server that resets when it
# exits refuses the next start's connection for a moment.
setsid Xvfb -displayfd 1 -noreset -screen 0 "${DESKTOP_SCREEN:-1280x1024x24}" -nolisten tcp \
  >"$work/display" 2>>"$work/helpers.log" &
started+=($!)
number=
for ((i = 0; i < 200; i++)); do
  if [[ -s $work/display && $(wc -l <"$work/display") -ge 1 ]]; then
    number=$(tr -dc '0-9' <"$work/display")
    break
  fi
  sleep 0.05
done
[[ -n $number ]] || { echo "session.sh: Xvfb did not start" >&2; cat "$work/helpers.log" >&2; exit 1; }
export DISPLAY=:$number

if command -v dbus-daemon >/dev/null; then
  start dbus-daemon --session --nofork --address="unix:path=$work/runtime/bus"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/bus
fi

# Waits until the window manager has claimed the screen (_NET_SUPPORTING_WM_CHECK).
if [[ $wm != none ]]; then
  start "$wm"
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

if ((wayland)); then
  export DESKTOP_WESTON_BACKGROUND=${DESKTOP_WESTON_BACKGROUND:-0xff203040}
  # No panel: its launcher would be a second thing to click, and its clock
  # repaints. No animations: a window is drawn at its place at once.
  cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=$DESKTOP_WESTON_BACKGROUND
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
  start weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket=wayland-numarill \
    --idle-time=0 --config="$work/weston.ini" --log="$work/weston.log"
  for ((i = 0; i < 100; i++)); do
    [[ -S $work/runtime/wayland-numarill ]] && break
    sleep 0.05
  done
  [[ -S $work/runtime/wayland-numarill ]] || { cat "$work/weston.log" >&2; exit 1; }
  export WAYLAND_DISPLAY=wayland-numarill
fi

setsid "$@" &
started+=($!)
wait "${started[-1]}"
