#!/usr/bin/env bash
# Spawn mode and the figure cap on the real game, headless: the human chosen from the
# catalogue, then eleven taps in the sky. Checked by the scene summary halfway and at the end:
# the figures count up to ten and stay there, and spawn mode stays on (the chip's mode).
# usage: cap_session.sh EXECUTABLE [OUT_DIR]
set -euo pipefail
exe=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")
export RY_MOBILE_ADS="fill=never" RY_CONFIG_DIR=$out/config RY_PERSISTENT_DIR=$out/data RY_LOG_QUIET=1

run() {  # run SECONDS: the summary at that moment
  "$exe" --headless --seconds "$1" --fresh-prefs --size 1280x720 --play "$here/cap_session.txt" \
    --dump-state "$out/at-$1.json" >"$out/at-$1.log" 2>&1 || { echo "cap session: exit $?"; cat "$out/at-$1.log"; exit 1; }
}
run 21.3  # five taps: six figures
run 24.2  # eleven taps: ten figures, two taps refused
python3 - "$out" <<'CHECK'
import json, sys
def at(t):
    return json.load(open("%s/at-%s.json" % (sys.argv[1], t)))
for t, figures in (("21.3", 6), ("24.2", 10)):
    s = at(t)
    assert s["playMode"] == "Spawn", (t, s["playMode"])
    assert s["figures"] == figures, (t, s["figures"])
    kinds = [o["kind"] for o in s["objects"]]
    assert kinds == ["Character"] * figures, (t, kinds)
print("cap session: 6 figures after five taps, 10 after eleven, spawn mode on")
CHECK
