#!/usr/bin/env bash
# hostile_files_test.sh PROGRAM ASSET_SET
# A copy of the program with named pipes that no one writes to as
# Image/ZAK1.BMP, Sound/SHOT.WAV and Midi/QVT1.MID beside it, and links to
# /dev/zero under every other name of the asset set: on a private Xvfb display
# it reaches its window, opens each pipe without waiting for a writer (the
# opens are watched with inotify), starts stage 1 and its music on Enter, and
# still ends on Esc with status 0.
set -euo pipefail
program="$1"
set_dir="$2"
source "$(dirname "$0")/xvfb.sh"

game="$workdir/game"
mkdir -p "$game"
cp "$program" "$game/"
pipes=(Image/ZAK1.BMP Sound/SHOT.WAV Midi/QVT1.MID)
qv_link_assets "$set_dir" "$game" /dev/zero
for name in "${pipes[@]}"; do
  rm -f "$game/$name"
  mkfifo "$game/$name"
done

# Every open of a file in the three folders, one line each: FOLDER/NAME.
python3 - "$workdir/opens" "$game/Image" "$game/Sound" "$game/Midi" <<'PY' &
import ctypes, os, select, struct, sys
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init1(os.O_NONBLOCK)
IN_OPEN = 0x20
watches = {libc.inotify_add_watch(fd, d.encode(), IN_OPEN): os.path.basename(d) for d in sys.argv[2:]}
with open(sys.argv[1], "a", buffering=1) as out:
    out.write("watching\n")
    while True:
        select.select([fd], [], [])
        data = os.read(fd, 65536)
        i = 0
        while i < len(data):
            wd, mask, cookie, length = struct.unpack_from("iIII", data, i)
            out.write(watches[wd] + "/" + data[i + 16:i + 16 + length].rstrip(b"\0").decode() + "\n")
            i += 16 + length
PY
helper_pids+=($!)
watching() { grep -qxF watching "$workdir/opens" 2>/dev/null; }
qv_until 60 watching || { echo "the watcher of the opens did not start"; exit 1; }

qv_start_xvfb 1280x1024
qv_start_program "$game/$(basename "$program")"
qv_find_window 'QUERN VASTEL'

opened() { grep -qxF "$1" "$workdir/opens" 2>/dev/null; }
# Start-up loads the pictures and sounds; then the title runs.
qv_until 60 opened Image/ZAK1.BMP || { echo "the picture's pipe was never opened"; exit 1; }
qv_until 60 opened Sound/SHOT.WAV || { echo "the sound's pipe was never opened"; exit 1; }

# Enter starts stage 1, whose first frame opens its music. The title reads
# Enter only while it is down: it is held until the music's pipe is opened.
qv_focus "$window"
xdotool keydown Return
qv_until 60 opened Midi/QVT1.MID || { xdotool keyup Return; echo "stage 1 never opened its music"; cat "$workdir/game.log"; exit 1; }
xdotool keyup Return
qv_running || { echo "program ended before Esc"; cat "$workdir/game.log"; exit 1; }
qv_escape_ends
