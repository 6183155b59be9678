#!/usr/bin/env bash
# error_box_test.sh PROGRAM SCREEN
# The program, copied beside two sounds that the sound loader refuses, on a
# private Xvfb display of size SCREEN (WxH). Each refusal must show a window
# captioned "エラー発生" while the game waits (one box at a time, nothing drawn
# in the game window); the first box is closed with Enter, the second with a
# click on its OK button, and the game then goes on to its title with the
# focus back on its window. Both texts also go to standard error. A quit
# that comes while a box is up ends the box and the game with status 0.
set -euo pipefail
program="$1"
screen="$2"
source "$(dirname "$0")/xvfb.sh"

qv_start_xvfb "$screen"

# 24-bit samples: a wave file the sound loader refuses.
mkdir -p "$workdir/game/Sound"
cp "$program" "$workdir/game/"
python3 - "$workdir/game/Sound" <<'PY'
import struct, sys
fmt = struct.pack("<HHIIHH", 1, 1, 22050, 22050 * 3, 3, 24)
data = bytes(3 * 2205)
body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
for name in ("SHOT.WAV", "BOM.WAV"):
    with open(f"{sys.argv[1]}/{name}", "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
game_program="$workdir/game/$(basename "$program")"
line='エラー発生: qvSound::LoadObject : サウンドバッファが生成できません'

reported() { grep -c -x -F "$line" "$workdir/game.log" || true; }
boxes() { qv_windows_named 'エラー発生' | wc -l; }
# The share of the window's pixels that are not black.
lit() {
  import -window "$1" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
print(f"{sum(1 for i in range(0, len(d), 3) if d[i] | d[i + 1] | d[i + 2]) / (len(d) // 3):.2f}")'
}
fail() { echo "FAIL: $*"; cat "$workdir/game.log"; exit 1; }

qv_start_program "$game_program"
qv_find_window 'QUERN VASTEL'
game=$window

box=""
for n in 1 2; do
  qv_find_window 'エラー発生' "$box"
  box=$window
  eval "$(xdotool getwindowgeometry --shell "$box")"
  echo "box $n: ${WIDTH}x${HEIGHT} at $X,$Y"
  # The game waits for the box: after a while still one box, one report, and
  # nothing drawn in the game window.
  sleep 1.5
  [ "$(boxes)" -eq 1 ] || fail "$(boxes) boxes up at once"
  [ "$(reported)" -eq "$n" ] || fail "$(reported) reports on standard error with box $n up"
  [ "$(lit "$game")" = "0.00" ] || fail "the game drew while box $n was up"

  # No window manager runs here: give the focus as one would, to the game
  # window first, where keys must not close the box, then to the box.
  xdotool windowfocus "$game"
  sleep 0.3
  xdotool key Return
  sleep 0.5
  [ "$(boxes)" -eq 1 ] || fail "Enter in the game window closed box $n"
  xdotool windowfocus "$box"
  sleep 0.3
  if [ "$n" = 1 ]; then
    xdotool key Return
  else
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 29)) click 1
  fi
  for _ in $(seq 50); do
    [ "$(boxes)" -eq 0 ] && break
    sleep 0.1
  done
done

# The game goes on: its title shows, in a window that has the focus again.
shown=0
for _ in $(seq 50); do
  shown=$(lit "$game")
  python3 -c "import sys; sys.exit(0 if $shown > 0.2 else 1)" && break
  sleep 0.2
done
echo "after the boxes: $shown of the game window lit"
python3 -c "import sys; sys.exit(0 if $shown > 0.2 else 1)" || fail "the title did not show after the boxes"
[ "$(xdotool getwindowfocus)" = "$game" ] || fail "the game window did not get the focus back"
[ "$(boxes)" -eq 0 ] || fail "a box is still up"
[ "$(reported)" -eq 2 ] || fail "$(reported) reports on standard error"
kill "$game_pid"
wait "$game_pid" || true
game_pid=""

# A quit while a box is up closes it, and the game ends without waiting
# for the user at a second box.
qv_start_program "$game_program"
qv_find_window 'エラー発生'
kill -TERM "$game_pid"
qv_wait_end || fail "still running 10 s after a quit with a box up"
echo "quit with a box up: exit status $status"
[ "$status" -eq 0 ] || fail "exit status $status after a quit"
echo "passed"
