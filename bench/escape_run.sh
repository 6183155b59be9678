# Sourced by the start-up benchmarks from the source tree, with their
# arguments [PROGRAM] [ASSET_SET]: sets $program (the 640x300 program of the
# default build unless given) and $set_dir (the build's own assets), starts
# a private Xvfb display (tests/window/xvfb.sh), and defines
#   qv_bench_run LABEL FOLDER  runs the copy of the program in FOLDER and
#                              presses Esc as soon as its window shows, again
#                              and again until it ends; prints the seconds
#                              from start to that end (the time to a
#                              responsive window), the seconds from the
#                              window showing to the end, and the peak
#                              resident memory (/usr/bin/time -v)
program="${1:-build/default/vastel-640x300}"
set_dir="${2:-build/default/assets/set}"
source tests/window/xvfb.sh

qv_start_xvfb 1280x1024

qv_bench_run() {
  local start shown end times
  times="$workdir/time-$(printf '%s' "$1" | tr -c 'a-zA-Z0-9' _)"
  start=$(date +%s%N)
  qv_start_program /usr/bin/time -v -o "$times" "$2/$(basename "$program")"
  qv_find_window 'QUERN VASTEL'
  shown=$(date +%s%N)
  xdotool windowfocus "$window" 2>/dev/null || true
  until ! kill -0 "$game_pid" 2>/dev/null; do
    xdotool key --window "$window" Escape 2>/dev/null || true
    sleep 0.05
  done
  end=$(date +%s%N)
  game_pid=""
  local rss
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$times")
  printf '%-28s %6.2f s (window to end %5.2f s)  peak RSS %5d MB\n' "$1" "$(( end - start ))e-9" \
    "$(( end - shown ))e-9" "$(( rss / 1024 ))"
}
