#!/usr/bin/env bash
# End-to-end: a game played with the mouse only, in the real executable's window on a virtual X
# screen. The first run starts a game, opens the "Character" tab, places a zombie and a robot,
# drags the zombie about, pauses, moves the robot while paused and plays on; the second run does
# the same, then clears the map, goes home and starts again. Each run ends with SIGTERM (a
# window close) and is checked by the scene summary the game writes (--dump-state).
# usage: canvas_playthrough.sh EXECUTABLE [OUT_DIR]
# Needs xvfb-run, xdotool, ImageMagick (import, convert) and python3.
set -euo pipefail
exe=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

source "$(dirname "$0")/../../e2e/lib.sh" "$exe" "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset RY_MOBILE_ADS  # the stand-in's defaults: every request fills
pid=""
log=""

fail() {
  echo "e2e: $*"
  [ -n "$log" ] && tail -n 40 "$log"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  exit 1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
# drag X0 Y0 X1 Y1: press, move there in small steps, release.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  for i in $(seq 1 12); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

# Where things are on a 1280 x 720 window (the 1920 x 1080 canvas drawn at 2/3), from the top
# left: the side menu's first column at x 50 (rows at y 50 and 133), the pause and play button
# at (1063, 50), the home button at (1230, 50), the catalogue's first row at y 296 (columns at x
# 82, 203, 324), the play button of the home screen at (640, 620); in the language popup the
# English row at (498, 240) and its OK button at (640, 546).
boot() {  # boot NAME: starts the game and closes the opening ad
  log=$out/$1.log
  rm -rf "$work/home"
  export RY_CONFIG_DIR=$work/home/config RY_PERSISTENT_DIR=$work/home/data
  "$exe" --windowed --size 1280x720 --dump-state "$out/$1.json" >"$log" 2>&1 &
  pid=$!
  ad_ready() { pixel_near 100 30 "255,204,25" && pixel_near 1195 30 "255,255,255" || ! kill -0 "$pid" 2>/dev/null; }
  wait_until ad_ready || fail "the opening ad and its close button never showed"
  kill -0 "$pid" 2>/dev/null || fail "the game exited during its start"
  click 1221 58 2.5
  # A first start asks for the language: the English row, then OK.
  click 498 240 1.2
  click 640 546 1.5
  wait_until home_shown || fail "the home screen never showed after the opening ad"
}
# What the screen shows, by a pixel each: the green play button of the home screen; the game
# canvas opening on the "Explosives" tab (the molotov cocktail's flame); the "Character" tab (the
# robot's silver); the catalogue slid away (the sky behind it). A loaded machine draws slowly,
# so each step waits for the screen it expects before the next click.
home_shown() { pixel_near 640 620 "118,194,83"; }
game_shown() { pixel_near 324 296 "255,147,48"; }
character_tab_shown() { pixel_near 324 296 "185,196,207"; }
catalogue_away() { pixel_near 203 296 "140,205,251" && pixel_near 324 296 "153,212,253"; }
step() {  # step X Y CONDITION WHAT: a click, then the screen it leads to
  click "$1" "$2" 0.2
  wait_until "$3" || fail "$4 never showed after the click at ($1, $2)"
}
finish() {  # finish NAME: quits as a window close does and checks the exit
  import -window root "$out/$1.png"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
  if grep -q '^\[error\]' "$log"; then grep '^\[error\]' "$log"; fail "error lines in the log"; fi
  [ -f "$out/$1.json" ] || fail "no scene summary"
  pid=""
}
play_some() {
  step 640 620 game_shown "the game canvas"   # PLAY: one human, the "Explosives" tab
  step 50 50 character_tab_shown "the Character tab"
  click 203 296            # the zombie
  step 900 400 catalogue_away "the field"   # placed where the field is tapped; the tab slides away
  step 50 50 character_tab_shown "the Character tab"
  click 324 296            # the robot
  step 380 450 catalogue_away "the field"   # placed
  sleep 2
  drag 900 450 700 300     # the zombie grabbed (standing above the banner's strip) and thrown about
  sleep 1.5
  click 1063 50            # pause
  drag 383 450 683 340     # the robot moved while paused
  import -window root "$out/$1-paused.png"
  click 1063 50 1.5        # play
}

boot placed
play_some placed
finish placed
python3 - "$out/placed.json" <<'EOF' || fail "the placed figures are not where the mouse put them"
import json, sys
d = json.load(open(sys.argv[1]))
kinds = sorted(o["kind"] for o in d["objects"])
assert d["figures"] == 3 and kinds == ["Character", "Robot", "Zombie"], (d["figures"], kinds)
assert d["gameState"] == "Default" and d["playMode"] == "Ingame", (d["gameState"], d["playMode"])
x = {o["kind"]: o["position"][0] for o in d["objects"]}
# The zombie was placed at x 4 and dragged towards x 1; the robot placed at x -4 and moved to
# x 0.7 while paused.
assert x["Zombie"] < 3, x
assert x["Robot"] > -2, x
print("e2e: placed", x)
EOF

boot again
play_some again
click 383 133 1          # clear
step 1230 50 home_shown "the home screen"
step 640 620 game_shown "the game canvas"   # and a new game
sleep 2
finish again
python3 - "$out/again.json" <<'EOF' || fail "the new game does not start afresh"
import json, sys
d = json.load(open(sys.argv[1]))
kinds = [o["kind"] for o in d["objects"]]
assert d["figures"] == 1 and kinds == ["Character"], (d["figures"], kinds)
assert abs(d["objects"][0]["position"][0]) < 1.5, d["objects"][0]["position"]
assert d["playMode"] == "Ingame", d["playMode"]
print("e2e: again", d["objects"][0]["position"])
EOF
echo "e2e: played through; screenshots and summaries in $out"
