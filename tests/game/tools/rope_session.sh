#!/usr/bin/env bash
# The rope session on the real game, headless: a figure's head is roped to the sky from the
# tool panel and lifted by the rope's end (it hangs), then a spring drawn from its foot to the
# ground is pushed up (it bounces). Checked by the scene summary at three moments.
# usage: rope_session.sh EXECUTABLE [OUT_DIR]
set -euo pipefail
exe=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")
export RY_MOBILE_ADS="fill=never" RY_CONFIG_DIR=$out/config RY_PERSISTENT_DIR=$out/data RY_LOG_QUIET=1

run() {  # run SECONDS: the summary at that moment
  "$exe" --headless --seconds "$1" --fresh-prefs --size 1280x720 --play "$here/rope_session.txt" \
    --dump-state "$out/at-$1.json" >"$out/at-$1.log" 2>&1 || { echo "rope session: exit $?"; cat "$out/at-$1.log"; exit 1; }
}
run 22.5   # the rope placed, nothing lifted yet
run 27     # its end taken higher
run 31.5   # the spring pushed up under the foot
python3 - "$out" "$here/rope_session.txt" <<'PY'
import json, sys
d = {t: json.load(open(f"{sys.argv[1]}/at-{t}.json")) for t in ("22.5", "27", "31.5")}
for t, s in d.items():
    assert s["playMode"] in ("Tool", "Ingame") and s["figures"] == 1, (t, s["playMode"], s["figures"])
body = {t: s["objects"][0]["position"] for t, s in d.items()}
# A standing human's body is 1.3 above the ground top (-4); hanging, the rope holds it 2 higher.
assert abs(body["22.5"][1] + 2.7) < 0.1, body
assert body["27"][1] > -1.0, body
# Thrown up and aside by the spring, swinging on the rope.
assert body["31.5"][1] > body["27"][1] + 0.15 and abs(body["31.5"][0] - body["27"][0]) > 1, body
# The summary lists the placed tools: the rope from the sky to the head, 4.2 long as drawn, and
# later the spring too.
rope = d["22.5"]["tools"]
assert [t["kind"] for t in rope] == ["Rope"] and abs(rope[0]["length"] - 4.2) < 0.05, rope
assert abs(rope[0]["ends"][0][0] - 0.07) < 0.01 and abs(rope[0]["ends"][0][1] - 2) < 0.01, rope
assert abs(rope[0]["ends"][1][1] - rope[0]["ends"][0][1] + rope[0]["length"]) < 0.1, rope
assert sorted(t["kind"] for t in d["31.5"]["tools"]) == ["Rope", "Spring"], d["31.5"]["tools"]
# The script's presses land on the buttons they mean (the summary lists the active buttons).
presses = {}
for line in open(sys.argv[2]):
    w = line.split("#")[0].split()
    if len(w) == 5 and w[1] == "down" and w[3] != "world":
        presses[w[0]] = (float(w[3]), float(w[4]))
def on(button, t, at):
    for b in d[at]["buttons"]:
        x, y, bw, bh = b["rect"]
        if b["path"].endswith("/" + button) and x <= presses[t][0] <= x + bw and y <= presses[t][1] <= y + bh:
            return
    raise AssertionError(f"the press at {t} s misses the button {button}")
on("ToolButton", "19.0", "22.5")
on("Rope", "20.0", "22.5")
on("Spring", "27.0", "27")
print("rope session:", body)
PY
