#!/usr/bin/env bash
# own_display_test.sh
# Three runs that start their displays at once, as window tests run beside
# each other: this one in the test's network namespace and two in namespaces
# of their own, all trying the same display numbers first. Each gets a number
# of its own, and a program started in a namespace of its own (as
# qv_start_program starts the game) reaches that run's server, also after the
# other runs have ended. Every run's screen has a size of its own, so that a
# program that reached another run's server is seen to.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb.sh"

isolate=()
if unshare --net true 2>/dev/null; then isolate=(unshare --net); fi
qv_display_from=$((100 + $$ % 800))

# beside SIZE: a run with a screen of SIZE in a namespace of its own, started
# in the background. Once its display answers, its name is in $workdir/SIZE;
# ended, it waits for its server to end.
beside() {
  "${isolate[@]}" bash -c 'source "$1"; qv_display_from=$2
    trap '\''kill "$xvfb_pid"; wait "$xvfb_pid"; exit'\'' TERM
    qv_start_xvfb "$3" || exit 1
    echo "$DISPLAY" >"$4.part" && mv "$4.part" "$4"
    wait' _ "$here/xvfb.sh" "$qv_display_from" "$1" "$workdir/$1" &
  helper_pids+=($!)
}

# The screen size that a program in a namespace of its own finds on display $1.
size_seen() {
  "${isolate[@]}" xdpyinfo -display "$1" 2>/dev/null | awk '/dimensions:/ {print $2}'
}

beside 800x600
beside 1024x768
qv_start_xvfb 640x480
echo "$DISPLAY" >"$workdir/640x480"
qv_until 120 test -s "$workdir/800x600" -a -s "$workdir/1024x768" || { echo "a run beside gave no display"; exit 1; }

sizes=(640x480 800x600 1024x768)
for size in "${sizes[@]}"; do
  display=$(cat "$workdir/$size")
  seen=$(size_seen "$display")
  echo "$size: display $display, a program there sees ${seen:-no server}"
  [ "$seen" = "$size" ] || exit 1
done
taken=$(cd "$workdir" && cat "${sizes[@]}" | sort | uniq -d)
[ -z "$taken" ] || { echo "display $taken taken twice"; exit 1; }

# The others end, and their servers with them: ours is still reached.
for pid in "${helper_pids[@]}"; do
  kill "$pid"
  wait "$pid" || true
done
seen=$(size_seen "$DISPLAY")
echo "with the others ended, a program on $DISPLAY sees ${seen:-no server}"
[ "$seen" = 640x480 ]
