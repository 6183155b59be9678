#!/usr/bin/env bash
# error_box_wm_test.sh PROGRAM SCREEN MODE
# The error box under a window manager (openbox), on a private Xvfb display
# of size SCREEN (WxH), with the program beside two sounds that the sound
# loader refuses. The box is the game window's dialog, and the window manager
# keeps it so: after a click on the game window (which is screen-sized, and
# taken for a full-screen window, when the program runs in full screen) the
# box is still above it and seen on screen; minimising the box takes the game
# window down with it, and bringing the game back brings the box back over
# it. Both boxes are then closed, and the game goes on to its title in a
# window that has the focus, filling the screen again where the program runs
# in full screen (MODE "full-screen"; else "windowed").
set -euo pipefail
program="$1"
screen="$2"
mode="$3"
source "$(dirname "$0")/error_box_fixture.sh"
qv_start_wm

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
# The box on screen where it is, over whatever else is there.
box_seen() {
  qv_geometry "$box"
  box_shows root ours "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
# The window manager's stacking order, bottom first, has the box above the
# game window.
box_on_top() {
  xprop -root _NET_CLIENT_LIST_STACKING | python3 -c '
import sys
order = [int(w, 16) for w in sys.stdin.read().split("#", 1)[-1].replace(",", " ").split()]
game, box = (int(a) for a in sys.argv[1:])
sys.exit(0 if game in order and box in order and order.index(box) > order.index(game) else 1)' "$game" "$box"
}
box_in_front() { viewable "$box" && box_on_top && box_seen; }
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

qv_start_program "$game_program"
qv_find_window 'QUERN VASTEL'
game=$window
qv_find_window 'エラー発生'
box=$window
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((owner))" = "$game" ] || fail "the box is not the game window's dialog (WM_TRANSIENT_FOR: ${owner:-none})"
qv_until 30 box_in_front || fail "the box is not seen in front of the game window"

# A click on the game window, clear of the box, gives it the focus.
qv_geometry "$game"
xdotool mousemove $((X + 4)) $((Y + 4)) click 1
qv_until 30 focus_is "$game" || fail "a click on the game window did not give it the focus"
qv_until 30 box_in_front || fail "the box is not seen in front after a click on the game window"
echo "after a click on the game window: the box is in front"

xdotool windowminimize "$box"
qv_until 30 hidden "$box" || fail "the box was not minimised"
qv_until 30 hidden "$game" || fail "the game window is still on screen with its box minimised"
echo "box minimised: the game window is down too"
xdotool windowactivate "$game"
qv_until 30 viewable "$game" || fail "the game window did not come back"
qv_until 30 box_in_front || fail "the box did not come back in front of the game window"
echo "game window back: its box is in front"

# The first box closes with Enter, the second with a click on OK.
qv_focus "$box"
qv_until 30 box_shows "$box" keys || fail "box 1 does not take the keys when focused"
xdotool key Return
qv_until 30 hidden "$box" || fail "box 1 still up after Enter"
qv_find_window 'エラー発生' "$box"
box=$window
qv_until 30 box_in_front || fail "box 2 is not seen in front of the game window"
qv_geometry "$box"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 29)) click 1
qv_until 30 hidden "$box" || fail "box 2 still up after a click on OK"

title_shows() { above "$(qv_lit "$game")" 0.2; }
qv_until 60 title_shows || fail "the title did not show after the boxes ($(qv_lit "$game") of the window lit)"
qv_until 30 focus_is "$game" || fail "the game window did not get the focus back"
if [ "$mode" = full-screen ]; then
  fills() { qv_geometry "$game"; [ "${WIDTH}x${HEIGHT}+${X}+${Y}" = "$screen+0+0" ]; }
  qv_until 30 fills || fail "the game window is ${WIDTH}x${HEIGHT}+${X}+${Y} after the boxes, not the whole screen"
fi
[ "$(boxes)" -eq 0 ] || fail "a box is still up"
[ "$(reported)" -eq 2 ] || fail "$(reported) reports on standard error"
echo "passed"
