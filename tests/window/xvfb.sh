# Sourced by the window tests and benchmarks: a private Xvfb display, the
# program started on it in a network namespace of its own, and waiting for its
# windows.
#   qv_start_xvfb WxH        start Xvfb, export DISPLAY; sets $workdir
#   qv_start_program PROGRAM start it in the background; sets $game_pid,
#                            its output goes to $workdir/game.log
#   qv_find_window NAME [ID] wait up to 30 s for a window of that name (other
#                            than window ID); sets $window
#   qv_link_assets SET DIR T link T (such as /dev/zero) under every file name
#                            of the asset folder SET, inside DIR
#   qv_wait_end              wait up to 10 s for the program to end; false
#                            if it is still running, else its exit status
#                            is in $status
#   qv_escape_ends           focus $window, press Esc, expect status 0 soon
# Everything started (and any process in $helper_pids) is ended, and $workdir
# removed, when the script exits.

workdir=$(mktemp -d)
helper_pids=()
qv_cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap qv_cleanup EXIT

qv_start_xvfb() {
  # Xvfb picks a free display and writes its number to the given descriptor.
  exec 3>"$workdir/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$workdir/display")"
  export DISPLAY
  export SDL_AUDIODRIVER=dummy
}

qv_start_program() {
  # The single-instance lock lives in the network namespace: where we may, run
  # the program in a namespace of its own so that a game or test running
  # beside this one is not taken for a first copy.
  local isolate=()
  if unshare --net true 2>/dev/null; then isolate=(unshare --net); fi
  "${isolate[@]}" "$@" >"$workdir/game.log" 2>&1 &
  game_pid=$!
}

# The ids of the top-level windows whose name is exactly $1. xdotool's own
# name search reads only WM_NAME, which SDL fills in the locale's encoding, so
# the names are taken from xwininfo, which reads each window's UTF-8 name.
qv_windows_named() {
  local id
  xwininfo -root -children 2>/dev/null | grep -F " \"$1\": " | while read -r id _; do
    printf '%d\n' "$id"
  done
}

qv_link_assets() {
  local name
  (cd "$1" && find . -type f) | while read -r name; do
    mkdir -p "$2/$(dirname "$name")"
    ln -s "$3" "$2/$name"
  done
}

# The ended program's exit status into $status; it is no longer ours to end.
qv_reap() {
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

qv_wait_end() {
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then return 1; fi
  qv_reap
}

qv_find_window() {
  window=""
  for _ in $(seq 300); do
    window=$(qv_windows_named "$1" | grep -v -x -F "${2:-none}" | head -n1 || true)
    [ -n "$window" ] && return 0
    if ! kill -0 "$game_pid" 2>/dev/null; then
      qv_reap
      echo "program exited early with status $status"
      cat "$workdir/game.log"
      return 1
    fi
    sleep 0.1
  done
  echo "no window named '$1' appeared"
  cat "$workdir/game.log"
  return 1
}

qv_escape_ends() {
  # No window manager runs here: give the window the focus, then type for real.
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 0.3
  xdotool key Escape
  qv_wait_end || { echo "program still running after Esc"; cat "$workdir/game.log"; return 1; }
  echo "exit status: $status"
  [ "$status" -eq 0 ] || { cat "$workdir/game.log"; return 1; }
}
