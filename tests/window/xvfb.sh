# Sourced by the window tests and benchmarks: a private Xvfb display, the
# program started on it in a network namespace of its own, and waiting for
# what a step needs (a window, the focus, a picture, the program's end). A
# busy machine may take long over any of them: every wait polls for its
# condition, up to a generous limit, and never sleeps a fixed time instead.
#   qv_until SECONDS CMD...  run CMD every 0.1 s until it succeeds; false if
#                            it has not within SECONDS
#   qv_start_xvfb WxH        start Xvfb and wait until it answers; exports
#                            DISPLAY; sets $workdir
#   qv_start_wm              start openbox on the display, as a desktop has
#                            a window manager, and wait until it manages
#   qv_start_program PROGRAM start it in the background; sets $game_pid,
#                            its output goes to $workdir/game.log
#   qv_find_window NAME [ID] wait up to 60 s for a window of that name (other
#                            than window ID); sets $window
#   qv_focus WINDOW          give WINDOW the keyboard focus and wait until
#                            the server says it has it
#   qv_geometry WINDOW       its place and size into $X $Y $WIDTH $HEIGHT
#   qv_import ARGS...        ImageMagick's import, with a time limit
#   qv_lit WINDOW [WxH+X+Y]  the share of the window's pixels (or of that
#                            part of it) that are not black, as 0.00 to 1.00
#   qv_link_assets SET DIR T link T (such as /dev/zero) under every file name
#                            of the asset folder SET, inside DIR
#   qv_wait_end              wait up to 60 s for the program to end; false
#                            if it is still running, else its exit status
#                            is in $status
#   qv_escape_ends           focus $window, press Esc, expect status 0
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

qv_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Every run takes a display number of its own. The socket file of display n,
# /tmp/.X11-unix/Xn, is one for every network namespace, while the abstract
# socket beside it is one per namespace: Xvfb left to pick a free number
# itself looks only at the abstract sockets, so it takes the number of a run
# in another namespace and replaces that run's socket file, and a program of
# that run started in a namespace of its own reaches the wrong server. Told
# the number, Xvfb makes the lock file /tmp/.Xn-lock and ends at once when
# another holds it; then the next number is tried. Numbers with a lock or a
# socket file are passed over (the file may be the socket of a server that
# took no lock). The first number tried comes from our process id, so that
# runs started together seldom try the same ones; $qv_display_from, if set,
# is tried first instead.
qv_start_xvfb() {
  local n=${qv_display_from:-$((100 + $$ % 800))} last
  last=$((n + 200))
  while [ "$n" -lt "$last" ]; do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      qv_try_xvfb "$n" "$1"
      if [ "$qv_xvfb_ready" = 1 ]; then break; fi
      # Still starting after the limit: a display number is not the trouble.
      [ -z "$xvfb_pid" ] || { echo "Xvfb on :$n not ready"; cat "$workdir/xvfb.log"; return 1; }
    fi
    n=$((n + 1))
  done
  [ "$qv_xvfb_ready" = 1 ] || { echo "no free display number"; cat "$workdir/xvfb.log"; return 1; }
  DISPLAY=":$n"
  export DISPLAY
  export SDL_AUDIODRIVER=dummy
  qv_until 60 xdpyinfo >/dev/null 2>&1 || { echo "Xvfb does not answer on $DISPLAY"; cat "$workdir/xvfb.log"; return 1; }
}

# Xvfb on display $1 with a screen of $2, waited for until it is ready or has
# ended. Xvfb that finds SIGUSR1 ignored tells its parent with that signal
# once it takes clients: $qv_xvfb_ready is then 1. It ends at once when the
# number is taken: $xvfb_pid is then empty.
qv_xvfb_ready=0
qv_try_xvfb() {
  qv_xvfb_ready=0
  trap 'qv_xvfb_ready=1' USR1
  # -noreset: the server would reset whenever its last client left (a helper
  # that looked at the screen, say), and refuse the program meanwhile.
  (trap '' USR1 && exec Xvfb ":$1" -noreset -screen 0 "$2x24" -nolisten tcp) >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  qv_until 60 qv_xvfb_settled || true
  if [ "$qv_xvfb_ready" != 1 ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
qv_xvfb_settled() { [ "$qv_xvfb_ready" = 1 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

qv_start_wm() {
  command -v openbox >/dev/null || { echo "no openbox (scripts/deps installs it)"; return 1; }
  # Its settings and cache in the test's folder: the defaults, whoever runs it.
  XDG_CONFIG_HOME="$workdir/wm" XDG_CACHE_HOME="$workdir/wm" openbox --sm-disable >"$workdir/wm.log" 2>&1 &
  helper_pids+=($!)
  qv_until 60 qv_wm_running || { echo "openbox did not start"; cat "$workdir/wm.log"; return 1; }
}
qv_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

qv_start_program() {
  # The single-instance lock lives in the network namespace: where we may, run
  # the program in a namespace of its own so that a game or test running
  # beside this one is not taken for a first copy.
  local isolate=()
  if unshare --net true 2>/dev/null; then isolate=(unshare --net); fi
  "${isolate[@]}" "$@" >"$workdir/game.log" 2>&1 &
  game_pid=$!
}

# The ids of the program's windows on screen whose name is exactly $1.
# xdotool's own name search reads only WM_NAME, which SDL fills in the
# locale's encoding, so the names are taken from xwininfo, which reads each
# window's UTF-8 name. The whole tree is searched, as a window manager puts
# each window inside a frame of its own. A window not yet shown, or
# minimised, is left out.
qv_windows_named() {
  local id
  xwininfo -root -tree 2>/dev/null | grep -F " \"$1\": " | while read -r id _; do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then printf '%d\n' "$id"; fi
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

qv_running() { kill -0 "$game_pid" 2>/dev/null; }
qv_ended() { ! qv_running; }

qv_wait_end() {
  if qv_until 60 qv_ended; then qv_reap; else return 1; fi
}

qv_find_window() {
  window=""
  local end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    window=$(qv_windows_named "$1" | grep -v -x -F "${2:-none}" | head -n1 || true)
    [ -n "$window" ] && return 0
    if ! qv_running; then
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

# No window manager runs here: the focus is given as one would give it.
# The request is repeated, as a window not yet mapped refuses it.
qv_focus() {
  local end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do
    xdotool windowfocus "$1" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "window $1 never got the focus"
  return 1
}

# From xwininfo: xdotool's place for a window inside a window manager's frame
# counts the frame's edge twice.
qv_geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "X=" $4 }
                                   /Absolute upper-left Y:/ { print "Y=" $4 }
                                   /Width:/ { print "WIDTH=" $2 } /Height:/ { print "HEIGHT=" $2 }')"
}

# import waits for a click on some window when the one it is given is gone:
# never more than a while here.
qv_import() { timeout 30 import "$@"; }

qv_lit() {
  qv_import -window "$1" ${2:+-crop "$2"} -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
print(f"{sum(1 for i in range(0, len(d), 3) if d[i] | d[i + 1] | d[i + 2]) / max(1, len(d) // 3):.2f}")'
}

qv_escape_ends() {
  qv_focus "$window"
  xdotool key Escape
  qv_wait_end || { echo "program still running 60 s after Esc"; cat "$workdir/game.log"; return 1; }
  echo "exit status: $status"
  [ "$status" -eq 0 ] || { cat "$workdir/game.log"; return 1; }
}
