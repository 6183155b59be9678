#!/usr/bin/env bash
# window_test.sh PROGRAM WIDTHxHEIGHT
# Starts the program in a real X window on a private Xvfb display, checks the
# size of the window's client area, presses Esc and expects exit status 0.
set -euo pipefail
program="$1"
expected="$2"

workdir=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the given descriptor.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$workdir/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$workdir/display")"

export SDL_AUDIODRIVER=dummy
# The single-instance lock lives in the network namespace: where we may, run
# the program in a namespace of its own so that a game or test running beside
# this one is not taken for a first copy.
isolate=()
if unshare --net true 2>/dev/null; then isolate=(unshare --net); fi
"${isolate[@]}" "$program" >"$workdir/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 300); do
  window=$(xdotool search --name '^QUERN VASTEL$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && status=0 || status=$?
    echo "program exited early with status $status"; cat "$workdir/game.log"; exit 1
  fi
  sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared"; cat "$workdir/game.log"; xdotool search --name . getwindowname %@ 2>&1 | head; exit 1; }

size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
echo "client area: $size"
[ "$size" = "$expected" ] || { echo "expected $expected"; exit 1; }

sleep 0.5
kill -0 "$game_pid" 2>/dev/null || { echo "program exited before Esc"; cat "$workdir/game.log"; exit 1; }
# No window manager runs here: give the window the focus, then type for real.
xdotool windowfocus "$window" 2>/dev/null || true
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "program still running after Esc"
  exit 1
fi
set +e
wait "$game_pid"
status=$?
set -e
game_pid=""
echo "exit status: $status"
[ "$status" -eq 0 ] || { cat "$workdir/game.log"; exit 1; }
