#!/usr/bin/env bash
# error_box_test.sh PROGRAM SCREEN [openbox]
# The program, copied beside two sounds that the sound loader refuses, on a
# private Xvfb display of size SCREEN (WxH) that has X core fonts, as a
# desktop has, in a locale without Japanese. Each refusal must show the
# game's own box captioned "エラー発生" (its warning sign and OK button seen),
# whose text is drawn with the game's fonts, while the game waits: one box at
# a time, its OK button's rim shows whether the keys go to it, Enter in the
# game window does not close it, and the part of the
# game window that the box uncovers when moved away is black, as nothing has
# been drawn yet. The first box is closed with Enter, the second with a click
# on its OK button, and the game then goes on to its title with the focus
# back on its window. Both texts also go to standard error. A quit that comes
# while a box is up ends the box and the game with status 0. All of it holds
# with no window manager, as the display has by default, and under openbox.
set -euo pipefail
program="$1"
screen="$2"
window_manager="${3:-}"
source "$(dirname "$0")/error_box_fixture.sh"
if [ "$window_manager" = openbox ]; then qv_start_wm; fi
# Where a display has core fonts, a box drawn by the system or by SDL could
# open, in fonts that show Japanese as garbage; the case must be tried.
[ -n "$(xlsfonts -fn '-*-*-medium-r-normal--*-120-*-*-*-*-*-*' 2>/dev/null | head -n1)" ] ||
  fail "the test display has no X core fonts (install fonts-urw-base35: scripts/deps)"

screen_width=${screen%x*}
screen_height=${screen#*x}
box_gone() { ! qv_windows_named 'エラー発生' | grep -q -x -F "$box"; }
# The screen over the game window's corner, the box's size: $1 tells what
# it must show, the box (mostly lit) or the game (black).
corner() {
  local lit
  lit=$(qv_lit root "${corner_size}+${game_x}+${game_y}")
  case "$1" in
    box) above "$lit" 0.5 ;;
    game) [ "$lit" = "0.00" ] ;;
  esac
}

qv_start_program "$game_program"
qv_find_window 'QUERN VASTEL'
game=$window
qv_geometry "$game"
game_x=$X game_y=$Y game_width=$WIDTH game_height=$HEIGHT

box=""
for n in 1 2; do
  qv_find_window 'エラー発生' "$box"
  box=$window
  qv_geometry "$box"
  echo "box $n: ${WIDTH}x${HEIGHT} at $X,$Y"
  qv_until 30 box_shows "$box" ours || fail "box $n is not the game's own: no warning sign and OK button in it"
  qv_until 30 box_shows "$box" keys || fail "box $n did not take the keys when it came up"
  [ "$(reported)" -eq "$n" ] || fail "$(reported) reports on standard error with box $n up"

  # Enter in the game window must not close the box. The box shows when the
  # game has seen the focus go: a change of display mode can hold it back.
  qv_focus "$game"
  qv_until 30 box_shows "$box" no-keys || fail "box $n still takes the keys with the game window focused"
  xdotool key Return
  # The box moved over the game window's corner, then away: the game window
  # shows black there again, not what the box left. The game handles the
  # window's events in their order, so by then it has had the Enter too.
  corner_size="$((WIDTH < game_width ? WIDTH : game_width))x$((HEIGHT < game_height ? HEIGHT : game_height))"
  xdotool windowmove "$box" "$game_x" "$game_y" || fail "box $n is gone"
  qv_until 30 corner box || fail "box $n moved over the game window's corner is not seen there"
  xdotool windowmove "$box" $((screen_width - WIDTH)) $((screen_height - HEIGHT)) || fail "box $n is gone"
  qv_until 30 corner game || fail "the game window shows $(qv_lit root "${corner_size}+${game_x}+${game_y}") lit where box $n left it, not black"
  [ "$(boxes)" -eq 1 ] || fail "$(boxes) boxes up with box $n (Enter in the game window closes it?)"
  [ "$(reported)" -eq "$n" ] || fail "$(reported) reports on standard error with box $n up"

  qv_focus "$box"
  qv_until 30 box_shows "$box" keys || fail "box $n does not take the keys when focused"
  if [ "$n" = 1 ]; then
    xdotool key Return
  else
    qv_geometry "$box"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 29)) click 1
  fi
  qv_until 30 box_gone || fail "box $n still up after it was closed"
done

# The game goes on: its title shows, in a window that has the focus again.
title_shows() { above "$(qv_lit "$game")" 0.2; }
qv_until 60 title_shows || fail "the title did not show after the boxes ($(qv_lit "$game") of the window lit)"
echo "after the boxes: $(qv_lit "$game") of the game window lit"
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
qv_wait_end || fail "still running 60 s after a quit with a box up"
echo "quit with a box up: exit status $status"
[ "$status" -eq 0 ] || fail "exit status $status after a quit"
echo "passed"
