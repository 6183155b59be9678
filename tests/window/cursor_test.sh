#!/usr/bin/env bash
# cursor_test.sh PROGRAM SCREEN CURSOR_IMAGE
# A full-screen program on a private Xvfb display of size SCREEN (WxH): the
# cursor the X server shows over the game window must have no visible pixel,
# wherever the pointer is over the window. CURSOR_IMAGE is the helper that
# reads the displayed cursor through XFixes.
set -euo pipefail
program="$1"
screen="$2"
cursor_image="$3"

source "$(dirname "$0")/xvfb.sh"

qv_start_xvfb "$screen"

# The helper must see a real cursor: the server's own one over the bare root.
read -r size visible < <("$cursor_image")
echo "root window: cursor $size with $visible visible pixels"
[ "$visible" -gt 0 ] || { echo "the helper sees no cursor even over the root window"; exit 1; }

qv_start_program "$program"
qv_find_window 'QUERN VASTEL'
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "game window ${WIDTH}x${HEIGHT} at $X,$Y"

# Points over the window: its middle, near its top-left and bottom-right corners.
points=("$((X + WIDTH / 2)) $((Y + HEIGHT / 2))" "$((X + 5)) $((Y + 5))" "$((X + WIDTH - 6)) $((Y + HEIGHT - 6))")
# The game answers once its start-up is over: the pointer is moved there
# until the cursor shown has no visible pixel, for a minute at most.
seen=""
cursor_gone() {
  # shellcheck disable=SC2086
  xdotool mousemove $1
  read -r size visible < <("$cursor_image")
  seen="$size with $visible visible pixels"
  [ "$visible" -eq 0 ]
}
failed=0
for point in "${points[@]}"; do
  qv_until 60 cursor_gone "$point" || failed=1
  echo "pointer at $point: cursor $seen"
done
qv_running || { echo "program ended during the test"; cat "$workdir/game.log"; exit 1; }
[ "$failed" -eq 0 ] || { echo "the cursor shows over the full-screen window"; exit 1; }
