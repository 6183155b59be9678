#!/usr/bin/env bash
# window_test.sh PROGRAM WIDTHxHEIGHT
# Starts the program in a real X window on a private Xvfb display, checks the
# size of the window's client area, presses Esc and expects exit status 0.
set -euo pipefail
program="$1"
expected="$2"
source "$(dirname "$0")/xvfb.sh"

qv_start_xvfb 1280x1024
qv_start_program "$program"
qv_find_window 'QUERN VASTEL' || { xdotool search --name . getwindowname %@ 2>&1 | head; exit 1; }

size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
echo "client area: $size"
[ "$size" = "$expected" ] || { echo "expected $expected"; exit 1; }

qv_running || { echo "program exited before Esc"; cat "$workdir/game.log"; exit 1; }
qv_escape_ends
