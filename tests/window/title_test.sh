#!/usr/bin/env bash
# title_test.sh PROGRAM PROFILE
# The real program under Xvfb: the title shows (not blank) and moves, and
# Enter starts the 26-row band transition into stage 1, which draws its own
# picture under the bands. Every step waits for what it looks for; a
# transition that the pictures missed (the machine was too busy to take them
# in time) is tried again from the title, which T brings back.
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb.sh"

qv_start_xvfb 1280x1024
qv_start_program "$program"
qv_find_window 'QUERN VASTEL'
qv_focus "$window"

python3 - "$window" <<'PY'
import subprocess, sys, time
window = sys.argv[1]

def shot():
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                         check=True, capture_output=True, timeout=30).stdout
    # P6, width, height, maximum, then the pixels after one blank.
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, ppm[at + 1:at + 1 + w * h * 3]

def lit(raw):
    return sum(1 for i in range(0, len(raw), 3) if raw[i] | raw[i + 1] | raw[i + 2]) / max(1, len(raw) // 3)

def until(seconds, test):
    end = time.monotonic() + seconds
    while True:
        result = test()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.1)

def key(*args):
    subprocess.run(["xdotool", *args], check=True)

w, h, first = shot()
title = until(60, lambda: (lambda s: s if lit(s[2]) > 0.3 else None)(shot()))
assert title, "the title never showed (%.2f of pixels lit)" % lit(shot()[2])
print(f"the title shows: {lit(title[2]):.2f} of pixels lit")

def moved():
    later = shot()[2]
    differ = sum(1 for a, b in zip(title[2], later) if a != b) / len(later)
    return differ if differ > 0.05 else None
differ = until(60, moved)
assert differ, "the title does not move"
print(f"the title moves: later pictures differ in {differ:.2f} of bytes")

# During the band transition the first row of every 26-row band still shows
# the title while the last row of a band already shows stage 1. Rows are
# compared by the mean colour of their first 640 pixels, one whole tile of
# the stage's scrolling strips, which the scrolling therefore hardly
# changes, against the stage's own picture once the transition is over.
# Only bands whose first row differs clearly from the stage there tell the
# two apart; one of the pictures taken after Enter must show the stage in
# the last rows of most of those bands.
def mean(raw, row):
    line = raw[row * w * 3:row * w * 3 + 640 * 3]
    return [sum(line[c::3]) / 640 for c in range(3)]

def shows_transition(enter, after):
    def off_stage(row):
        return sum(abs(a - b) for a, b in zip(mean(enter, row), mean(after, row)))
    telling = [(off_stage(y), off_stage(y + 25)) for y in range(0, h - 25, 26)]
    telling = [(o, n) for o, n in telling if o > 8]
    stage_rows = sum(1 for o, n in telling if n < o / 2)
    return len(telling) >= 3 and stage_rows >= 0.75 * len(telling), len(telling), stage_rows

for attempt in range(1, 6):
    # Hold Enter as a player would: the title reads it only while it is down.
    key("keydown", "Return")
    pictures = []
    for i in range(12):
        pictures.append(shot()[2])
        if i == 3:
            key("keyup", "Return")
    # The stage's own picture: any taken once the transition is over.
    def seen():
        nonlocal_after[0] = shot()[2]
        results = [shows_transition(p, nonlocal_after[0]) for p in pictures]
        return results if any(r[0] for r in results) else None
    nonlocal_after = [None]
    results = until(10, seen)
    if results:
        for i, (_, telling, stage_rows) in enumerate(results, 1):
            print(f"attempt {attempt}, picture {i}: {telling} telling bands, stage in the last row of {stage_rows}")
        sys.exit(0)
    print(f"attempt {attempt}: no picture caught the transition; back to the title")
    key("key", "t")
    # The title is back when its rows no longer match the stage's.
    def title_back():
        _, telling, _ = shows_transition(shot()[2], nonlocal_after[0])
        return telling >= 3
    assert until(60, title_back), "the title did not come back after T"
sys.exit("no band transition from the title into stage 1 after Enter")
PY
qv_escape_ends
