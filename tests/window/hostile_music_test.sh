# A hostile piece beside a copy of the program as stage 1's music: a million
# notes switched on at once (3 MB, written here). Through 20 s of stage 1 no
# frame waits half a second (the longest time between two presents, seen by
# the watch shim loaded with LD_PRELOAD), Esc still ends the game within 2 s,
# and standard error grows by under 1 MB.
# Arguments: PROGRAM WATCH_SHIM
set -euo pipefail
program="$1"
shim="$2"
source "$(dirname "$0")/xvfb.sh"
fail() {
  echo "FAIL: $*"
  head -c 4000 "$workdir/game.log"
  exit 1
}

qv_start_xvfb 1280x1024
mkdir -p "$workdir/game/Midi"
cp "$program" "$workdir/game/vastel"
python3 - "$workdir/game/Midi/QVT1.MID" <<'PIECE'
import struct, sys
notes = 1000000
track = bytearray(b"\x00\xc0\x00\x00\x90")
for i in range(notes):
    if i:
        track.append(0)
    track += bytes((i % 128, 1 + i % 127))
track += b"\xbc\x00\xff\x2f\x00"  # eight seconds (7680 ticks) later, the end
with open(sys.argv[1], "wb") as f:
    f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track)
PIECE

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$workdir/audio.raw"
export LD_PRELOAD="$shim" QV_WATCH_FILE="$workdir/watch"
qv_start_program "$workdir/game/vastel"
unset LD_PRELOAD
qv_find_window 'QUERN VASTEL'
qv_focus "$window" || fail "the game window never took the focus"
# The title is silent: sound means stage 1 began, with its music. Its 20 s
# are counted from there. Enter is held until then, so that however late
# the title's first frame comes it sees the key down.
heard() { [ -n "$(tr -d '\000' < "$workdir/audio.raw" 2>/dev/null | head -c 1)" ]; }
xdotool keydown Return
qv_until 60 heard || fail "nothing was heard: stage 1 never began"
xdotool keyup Return
sleep 20
qv_running || fail "the game ended during stage 1"
read -r _ _ _ _ _ gap < "$workdir/watch"
errors=$(stat -c %s "$workdir/game.log")
echo "longest wait between two frames: $((gap / 1000000)) ms; standard error: $errors bytes, beginning:"
head -c 1000 "$workdir/game.log"
qv_focus "$window" || fail "the game window never took the focus back"
start=$(date +%s%N)
xdotool keydown Escape
qv_until 10 qv_ended || true
took=$((($(date +%s%N) - start) / 1000000))
xdotool keyup Escape 2>/dev/null || true
echo "Esc ended the game in $took ms"
[ "$took" -lt 2000 ] || fail "Esc took $took ms"
[ "$gap" -lt 500000000 ] || fail "a frame waited $((gap / 1000000)) ms"
[ "$errors" -lt 1048576 ] || fail "standard error grew by $errors bytes"
echo "passed"
