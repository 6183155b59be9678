# Sourced by the window tests and benchmarks: a scratch folder `workdir`, a
# private Xvfb display, the program started in a network namespace of its own,
# and its window found. When the script ends, the program, Xvfb and any
# process in `helper_pids` are ended and the scratch folder removed.

workdir=$(mktemp -d)
helper_pids=()
x_cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap x_cleanup EXIT

# x_start SCREEN: Xvfb with a screen of SCREEN (such as 1280x1024); exports DISPLAY.
x_start() {
  # Xvfb picks a free display and writes its number to the given descriptor.
  exec 3>"$workdir/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$workdir/display")"
}

# x_run COMMAND...: starts it in the background, output to $workdir/game.log;
# sets game_pid. The single-instance lock lives in the network namespace:
# where we may, the program runs in a namespace of its own so that a game or
# test running beside this one is not taken for a first copy.
x_run() {
  local isolate=()
  if unshare --net true 2>/dev/null; then isolate=(unshare --net); fi
  "${isolate[@]}" "$@" >"$workdir/game.log" 2>&1 &
  game_pid=$!
}

# x_wait_window: sets `window` to the game window, or fails when the program
# ends first or no window appears within 30 s.
x_wait_window() {
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --name '^QUERN VASTEL$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    if ! kill -0 "$game_pid" 2>/dev/null; then
      local status=0
      wait "$game_pid" || status=$?
      echo "program exited early with status $status"; cat "$workdir/game.log"; return 1
    fi
    sleep 0.1
  done
  echo "no window appeared"; cat "$workdir/game.log"; return 1
}

# x_escape_ends: focuses the window, presses Esc and expects the program to
# end within 10 s with status 0.
x_escape_ends() {
  # No window manager runs here: give the window the focus, then type for real.
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 0.3
  xdotool key Escape
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "program still running after Esc"; cat "$workdir/game.log"; return 1
  fi
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  echo "exit status: $status"
  [ "$status" -eq 0 ] || { cat "$workdir/game.log"; return 1; }
}
