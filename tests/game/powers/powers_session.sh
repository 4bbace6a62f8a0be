#!/usr/bin/env bash
# The powers through the real game, headless: powers_session.txt played up to the end of each
# power's gesture, and the scene summary written there checked for what that power did.
# usage: powers_session.sh EXECUTABLE [OUT_DIR]
set -euo pipefail
exe=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")
export RY_MOBILE_ADS="full-screen=off" RY_LOG_QUIET=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The end of each stage, in seconds of the script (half a second after the finger lifts).
stages="start:15 wind:18.35 gravity:23.2 lightning:26.2 fire:30.85 ice:35.2 water:39.55 placed:43.05 bomb:43.65"
for s in $stages; do
  name=${s%%:*}
  "$exe" --headless --size 1280x720 --seconds "${s##*:}" --fresh-prefs --play "$here/powers_session.txt" \
    --dump-state "$out/$name.json" >"$out/$name.log" 2>&1 || { echo "powers: the run to $name failed"; tail "$out/$name.log"; exit 1; }
done

python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
def load(name):
    d = json.load(open(os.path.join(out, name + ".json")))
    return {o["kind"]: o for o in d["objects"]}
def x(o): return o["position"][0]
def hp(o): return sum(p["hp"] for p in o["parts"])
def parts(o, power): return sum(1 for p in o["parts"] if p.get("power") == power)
fails = []
def check(cond, what):
    print(("ok   " if cond else "FAIL ") + what)
    if not cond: fails.append(what)

st, wi, gr, li, fi, ic, wa, pl, bo = (load(n) for n in
    ("start", "wind", "gravity", "lightning", "fire", "ice", "water", "placed", "bomb"))
check(set(st) == {"Character", "Zombie", "Robot", "WoodenCrate", "Pistol"}, "placed: three figures, the crate, the pistol")
check(x(wi["Character"]) - x(st["Character"]) > 2, "wind pushes the human away (%.2f -> %.2f)" % (x(st["Character"]), x(wi["Character"])))
check(x(wi["WoodenCrate"]) - x(st["WoodenCrate"]) < -0.8, "wind pushes the crate away (%.2f -> %.2f)" % (x(st["WoodenCrate"]), x(wi["WoodenCrate"])))
check(x(wi["Pistol"]) - x(st["Pistol"]) > 1, "wind pushes the pistol away (%.2f -> %.2f)" % (x(st["Pistol"]), x(wi["Pistol"])))
check(abs(x(wi["Zombie"]) - x(st["Zombie"])) < 0.3, "the zombie out of reach stays (%.2f -> %.2f)" % (x(st["Zombie"]), x(wi["Zombie"])))
check(x(gr["WoodenCrate"]) - x(wi["WoodenCrate"]) > 0.4, "gravity pulls the crate in (%.2f -> %.2f)" % (x(wi["WoodenCrate"]), x(gr["WoodenCrate"])))
check(x(gr["Character"]) - x(wi["Character"]) < -0.4, "gravity pulls the human in (%.2f -> %.2f)" % (x(wi["Character"]), x(gr["Character"])))
struck = parts(li["Robot"], "Lighting")
check(struck > 0 and abs(hp(gr["Robot"]) - hp(li["Robot"]) - 25 * struck) < 0.5,
      "lightning strikes the robot once: %d parts, %.1f hit points" % (struck, hp(gr["Robot"]) - hp(li["Robot"])))
check(hp(li["Robot"]) == hp(fi["Robot"]), "and only once")
check(parts(li["Character"], "Lighting") == 0, "the human beside it is out of the strike's reach")
burning = parts(fi["Character"], "Fire")
check(burning >= 8 and hp(fi["Character"]) < hp(li["Character"]) - 100,
      "fire sets the human burning: %d parts, %.1f hit points so far" % (burning, hp(li["Character"]) - hp(fi["Character"])))
check(hp(wa["Character"]) < hp(fi["Character"]) - 100, "and it burns on after the finger lifts (%.1f more)" % (hp(fi["Character"]) - hp(wa["Character"])))
check(parts(ic["Zombie"], "Ice") == len(ic["Zombie"]["parts"]), "ice freezes the zombie (%d parts)" % parts(ic["Zombie"], "Ice"))
check(hp(wa["Zombie"]) == hp(ic["Zombie"]) and abs(x(wa["WoodenCrate"]) - x(ic["WoodenCrate"])) < 0.2,
      "water does nothing to the zombie or the crate")
check("TimeBomb" in pl and "TimeBomb" not in bo, "a strike sets the time bomb off at once (its fuse is 6 s)")
sys.exit(1 if fails else 0)
PY
