#!/usr/bin/env bash
# bench/hostile_sounds.sh [PROGRAM] [ASSET_SET]
# Start-up of the real program, on a private Xvfb display (with SDL's dummy
# audio device, so that the sounds load), with a wave file just under the
# size taken for one sound (16-bit mono PCM, 256 MiB less 1 KiB of file)
# under one sound name, under both sound names, and links to one such file
# under both, against the same program with nothing beside it. The files
# are sparse: what they cost is the program's memory, not the disk's, but
# the first read of each has the kernel fill its cache with zeros (about a
# second for one file on the test machine; the links reread a cached one). Esc is
# pressed as soon as the window shows; the game handles it once its pictures
# and sounds are loaded and its loop turns. Prints, for each run, the seconds
# from start to the end that Esc brings, the seconds from the window showing
# to that end, and the peak resident memory (/usr/bin/time -v). Run from the
# source tree after a default build.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/escape_run.sh "$@"

# near_cap_wave PATH: a silent wave file of 256 MiB less 1 KiB.
near_cap_wave() {
  python3 - "$1" <<'PY'
import os, struct, sys
size = (256 << 20) - 1024
data = size - 44
fmt = struct.pack("<HHIIHH", 1, 1, 44100, 88200, 2, 16)
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", size - 8) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", data))
    f.truncate(size)
PY
}

mkdir -p "$workdir/plain" "$workdir/one/Sound" "$workdir/both/Sound" "$workdir/links/Sound"
for folder in plain one both links; do cp "$program" "$workdir/$folder/"; done
near_cap_wave "$workdir/one/Sound/SHOT.WAV"
near_cap_wave "$workdir/both/Sound/SHOT.WAV"
near_cap_wave "$workdir/both/Sound/BOM.WAV"
qv_link_assets "$set_dir/Sound" "$workdir/links/Sound" "$workdir/one/Sound/SHOT.WAV"
qv_bench_run "nothing beside the program" "$workdir/plain"
qv_bench_run "one near 256 MiB" "$workdir/one"
qv_bench_run "two near 256 MiB" "$workdir/both"
qv_bench_run "links to one near 256 MiB" "$workdir/links"
