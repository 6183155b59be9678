# Sourced by the error box tests, with $program and $screen set: a private
# Xvfb display of size $screen (xvfb.sh's helpers) in a locale without
# Japanese, and the program copied beside two sounds that the sound loader
# refuses (24-bit samples), so that each opens the game's error box. Sets
# $game_program, the copy to run, and $line, the report each refusal writes.
#   reported                 how many times $line is in the program's output
#   boxes                    how many boxes are on screen
#   box_shows WINDOW WANT [WxH+X+Y]
#                            whether the window (or that part of it) shows the
#                            game's own box: its warning sign's yellow and its
#                            OK button, whose rim is blue while the keys go to
#                            the box (WANT "keys"), grey while they go
#                            elsewhere ("no-keys"), either ("ours")
#   above SHARE LIMIT        whether a share of lit pixels exceeds LIMIT
#   fail MESSAGE             fail the test, showing the program's output

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
qv_start_xvfb "$screen"
fail() { echo "FAIL: $*"; cat "$workdir/game.log"; exit 1; }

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
above() { python3 -c "import sys; sys.exit(0 if $1 > $2 else 1)"; }
box_shows() {
  qv_import -window "$1" ${3:+-crop "$3"} -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
seen = {d[i:i + 3] for i in range(0, len(d), 3)}
sign, keys, elsewhere = (bytes.fromhex(c) in seen for c in ("f5c211", "0067c0", "adadad"))
want = {"ours": sign and (keys or elsewhere), "keys": sign and keys, "no-keys": sign and elsewhere}
sys.exit(0 if want[sys.argv[1]] else 1)' "$2"
}
