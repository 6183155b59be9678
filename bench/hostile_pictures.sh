#!/usr/bin/env bash
# bench/hostile_pictures.sh [PROGRAM] [ASSET_SET]
# Start-up of the real program, on a private Xvfb display, with a 70-byte BMP
# header claiming 16384x16384 pixels under every picture name beside a copy of
# it, with a 66-byte run-length picture of 4096x4096 (the largest taken, all
# black) under every picture name, with run-length pictures of 4096x4096 that
# paint every pixel or one pixel in every page of memory (each 64 MB once
# decoded) under every picture name, with links to one uncompressed picture of
# 4096x4096 (a 64 MB file) under every picture name, and with links to
# /dev/zero under every asset name, against the same program with nothing
# beside it. Esc is pressed as soon as the window shows; the game handles it
# once its pictures are loaded and its loop turns. Prints, for each run, the
# seconds from start to the end that Esc brings (the time to a responsive
# window), the seconds from the window showing to that end, and the peak
# resident memory (/usr/bin/time -v). Run from the source tree after a
# default build.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/escape_run.sh "$@"

mkdir -p "$workdir/plain" "$workdir/hostile/Image" "$workdir/runs/Image" "$workdir/filled/Image" \
  "$workdir/pages/Image" "$workdir/wide/Image" "$workdir/zero"
for folder in plain hostile runs filled pages wide zero; do cp "$program" "$workdir/$folder/"; done
qv_link_assets "$set_dir" "$workdir/zero" /dev/zero
python3 - "$workdir/hostile/Image" $(cd "$set_dir/Image" && ls) <<'PY'
import struct, sys
folder = sys.argv[1]
# 14-byte file header, 40-byte info header (32 bits a pixel, 16384x16384),
# then 16 bytes of pixels: 70 bytes in all.
info = struct.pack("<IiiHHIIiiII", 40, 16384, 16384, 1, 32, 0, 16384 * 16384 * 4, 2835, 2835, 0, 0)
head = b"BM" + struct.pack("<IHHI", 70, 0, 0, 54)
picture = head + info + bytes(16)
assert len(picture) == 70
for name in sys.argv[2:]:
    with open(f"{folder}/{name}", "wb") as f:
        f.write(picture)
print(f"{len(sys.argv) - 2} hostile pictures")
PY
qv_bench_run "nothing beside the program" "$workdir/plain"
qv_bench_run "hostile headers" "$workdir/hostile"
for name in $(cd "$set_dir/Image" && ls); do
  cp fuzz/corpus/fuzz_bmp/rle8_4096x4096.bmp "$workdir/runs/Image/$name"
done
qv_bench_run "run-length 4096x4096" "$workdir/runs"
# rle_pictures MODE FOLDER: a run-length picture of 4096x4096 under every
# picture name in FOLDER. MODE filled paints every pixel (some 145 KB of
# file); pages paints one pixel in every 4 KB of its decoded area (some 290 KB).
rle_pictures() {
  python3 - "$1" "$2" $(cd "$set_dir/Image" && ls) <<'PY'
import struct, sys
mode, folder = sys.argv[1], sys.argv[2]
side = 4096
palette = b"".join(bytes((40 + i * 13 % 200, 60 + i * 7 % 190, 30 + i * 11 % 220, 0)) for i in range(256))
rows = bytearray()
for y in range(side):
    if mode == "filled":
        # Sixteen runs of 255 pixels and one of 16, each of a colour (never
        # black) that changes from run to run and every 16 rows.
        for run in range(17):
            count = 255 if run < 16 else side - 16 * 255
            rows += bytes((count, 1 + (y // 16 + run) % 255))
    else:
        # A pixel at every 1024th column, moves right between them.
        for x in range(0, side, 1024):
            rows += bytes((1, 1 + y % 255))
            if x + 1024 < side:
                rows += bytes((0, 2, 255, 0)) * 4 + bytes((0, 2, 3, 0))
    rows += b"\x00\x01" if y == side - 1 else b"\x00\x00"
offset = 14 + 40 + len(palette)
info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 8, 1, len(rows), 2835, 2835, 256, 0)
picture = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + palette + bytes(rows)
for name in sys.argv[3:]:
    with open(f"{folder}/{name}", "wb") as f:
        f.write(picture)
print(f"{len(sys.argv) - 3} run-length pictures ({mode}) of {len(picture)} bytes")
PY
}
rle_pictures filled "$workdir/filled/Image"
qv_bench_run "run-length 4096x4096 filled" "$workdir/filled"
rle_pictures pages "$workdir/pages/Image"
qv_bench_run "a pixel on every page" "$workdir/pages"
python3 - "$workdir/wide.bmp" <<'PY'
import struct, sys
# 32 bits a pixel, uncompressed, 4096x4096, one colour: 64 MB of file.
side = 4096
info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 32, 0, side * side * 4, 2835, 2835, 0, 0)
row = bytes((0x30, 0x90, 0xC0, 0)) * side
with open(sys.argv[1], "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 54 + side * side * 4, 0, 0, 54) + info)
    for _ in range(side):
        f.write(row)
PY
qv_link_assets "$set_dir/Image" "$workdir/wide/Image" "$workdir/wide.bmp"
qv_bench_run "64 MB uncompressed (links)" "$workdir/wide"
qv_bench_run "links to /dev/zero" "$workdir/zero"
