#!/usr/bin/env bash
# title_test.sh PROGRAM PROFILE
# The real program under Xvfb: the title shows at 5 s and 12 s (not blank,
# and moving), and Enter starts the 26-row band transition into stage 1.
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
# the old picture while the last row of a band already shows the new scene
# (black until the stage draws). One of the shots taken after Enter must
# catch it.
seen = False
for i in range(1, 9):
    _, _, enter = load(f"enter-{i}.png")
    first = [lit(enter, w, r) for r in range(0, h, 26)]
    last = [lit(enter, w, r) for r in range(25, h, 26)]
    f, l = sum(first) / len(first), sum(last) / len(last)
    print(f"enter-{i}: band first rows lit {f:.2f}, last rows lit {l:.2f}")
    seen = seen or (f > 0.3 and l < 0.05)
assert seen, "no band transition after Enter"
PY
