#!/usr/bin/env bash
# title_test.sh PROGRAM PROFILE
# The real program under Xvfb: the title shows at 5 s and 12 s (not blank,
# and moving), and Enter starts the 26-row band transition into stage 1,
# which draws its own picture under the bands.
set -euo pipefail
program="$1"
profile="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

bash "$root/scripts/screenshots" "$profile" "$out" "$program"

python3 - "$out" <<'PY'
import subprocess, sys
out = sys.argv[1]

def load(name):
    size = subprocess.run(["identify", "-format", "%w %h", f"{out}/{name}"],
                          check=True, capture_output=True, text=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", f"{out}/{name}", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return w, h, raw

def lit(raw, w, row):
    line = raw[row * w * 3:(row + 1) * w * 3]
    return sum(1 for i in range(0, len(line), 3) if line[i] | line[i + 1] | line[i + 2]) / w

w, h, t5 = load("title-05s.png")
_, _, t12 = load("title-12s.png")
frac5 = sum(lit(t5, w, r) for r in range(h)) / h
print(f"title at 5 s: {frac5:.2f} of pixels lit")
assert frac5 > 0.3, "the title at 5 s is blank"
differ = sum(1 for a, b in zip(t5, t12) if a != b) / len(t5)
print(f"5 s and 12 s differ in {differ:.2f} of bytes")
assert differ > 0.05, "the title does not move"
# During the band transition the first row of every 26-row band still shows
# the title while the last row of a band already shows stage 1. Rows are
# compared by the mean colour of their first 640 pixels, one whole tile of
# the stage's scrolling strips, which the scrolling therefore hardly
# changes, against the stage's own picture a second later (after.png). Only bands whose first row differs clearly from the stage
# there tell the two apart; one of the shots taken after Enter must show
# the stage in the last rows of most of those bands.
_, _, after = load("after.png")

def mean(raw, w, row):
    line = raw[row * w * 3:row * w * 3 + 640 * 3]
    return [sum(line[c::3]) / 640 for c in range(3)]

def off_stage(raw, row):
    return sum(abs(a - b) for a, b in zip(mean(raw, w, row), mean(after, w, row)))

seen = False
for i in range(1, 9):
    _, _, enter = load(f"enter-{i}.png")
    telling = [(off_stage(enter, y), off_stage(enter, y + 25)) for y in range(0, h - 25, 26)]
    telling = [(o, n) for o, n in telling if o > 8]
    stage_rows = sum(1 for o, n in telling if n < o / 2)
    print(f"enter-{i}: {len(telling)} telling bands, stage in the last row of {stage_rows}")
    seen = seen or (len(telling) >= 3 and stage_rows >= 0.75 * len(telling))
assert seen, "no band transition from the title into stage 1 after Enter"
PY
