#!/usr/bin/env bash
# no_display_test.sh PROGRAM
# With no display to open the program must not run unseen: with DISPLAY unset,
# and with DISPLAY naming a display where no server listens, it ends at once
# with status 1 and says why on standard error. Asked for by name in
# SDL_VIDEODRIVER, SDL's dummy driver still runs the game without a display,
# as far as its sound.
set -euo pipefail
program="$1"

workdir=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# A display number no server has taken.
free=""
for n in $(seq 4000 4100); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then free=$n; break; fi
done
[ -n "$free" ] || { echo "no free display number"; exit 1; }

isolate=()
if unshare --net true 2>/dev/null; then isolate=(unshare --net); fi
# Nothing may choose a video driver or a display for the program but the case.
base=(env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY SDL_AUDIODRIVER=dummy)

failed=0
for display in "" ":$free"; do
  set +e
  # A program that runs unseen would run until the time limit.
  "${base[@]}" ${display:+DISPLAY=$display} timeout 20 "${isolate[@]}" "$program" >"$workdir/out" 2>&1
  status=$?
  set -e
  echo "DISPLAY='$display': exit status $status"
  if [ "$status" -ne 1 ]; then
    echo "  expected status 1"; failed=1
  fi
  if ! grep -q "cannot create the game window: no display" "$workdir/out"; then
    echo "  no reason on standard error:"; sed 's/^/    /' "$workdir/out"; failed=1
  fi
done

# Named explicitly, the dummy driver runs the game with no display at all:
# it gets as far as its sound (SDL's disk driver writing into a file), and
# is still running then.
audio="$workdir/audio.raw"
"${base[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "${isolate[@]}" "$program" \
  >"$workdir/out" 2>&1 &
game_pid=$!
end=$((SECONDS + 60))
while [ ! -s "$audio" ] && [ "$SECONDS" -lt "$end" ] && kill -0 "$game_pid" 2>/dev/null; do sleep 0.1; done
if [ -s "$audio" ] && kill -0 "$game_pid" 2>/dev/null; then
  echo "SDL_VIDEODRIVER=dummy: running, its sound playing"
elif kill -0 "$game_pid" 2>/dev/null; then
  echo "SDL_VIDEODRIVER=dummy: running, but no sound after 60 s"; failed=1
else
  wait "$game_pid" && status=0 || status=$?
  game_pid=""
  echo "SDL_VIDEODRIVER=dummy: ended with status $status"; sed 's/^/    /' "$workdir/out"; failed=1
fi
exit "$failed"
