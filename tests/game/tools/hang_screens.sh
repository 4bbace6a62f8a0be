#!/usr/bin/env bash
# Screenshots of a figure hanging from each of the five tools, taken in the real game's window
# on a virtual X screen: the tool picked from the panel, drawn from the head into the sky, its
# end lifted two units, the panel closed. Writes hang-<Tool>.png and hang-<Tool>.json to OUT_DIR.
# usage: hang_screens.sh EXECUTABLE OUT_DIR          (needs xvfb-run)
set -euo pipefail
exe=$(realpath "$1")
out=$2
mkdir -p "$out"
export RY_MOBILE_ADS="fill=never" RY_CONFIG_DIR=$out/config RY_PERSISTENT_DIR=$out/data SDL_AUDIODRIVER=dummy
# The tool panel's buttons on a 1280 x 720 screen (origin bottom left).
for entry in Rope:908:307 Wood:1010:307 Steel:1113:307 Spring:908:197 Bandage:1010:197; do
  tool=${entry%%:*}
  xy=${entry#*:}
  x=${xy%%:*}
  y=${xy##*:}
  cat >"$out/hang-$tool.txt" <<SCRIPT
screen 1280 720
16.0 down 0 640 100
16.1 up   0 640 100
18.0 down 0 133 587
18.1 up   0 133 587
19.0 down 0 $x $y
19.1 up   0 $x $y
20.0 down 0 world 0.07 -2.2
20.3 move 0 world 0.07 0
20.6 move 0 world 0.07 0.5
21.0 up   0 world 0.07 0.5
22.0 down 0 world 0.07 0.5
22.5 move 0 world 0.07 1.5
23.0 move 0 world 0.07 2.5
23.5 up   0 world 0.07 2.5
24.0 down 0 808 230
24.1 up   0 808 230
SCRIPT
  xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --windowed --size 1280x720 --seconds 27 --fixed-dt 0.016667 \
    --fresh-prefs --play "$out/hang-$tool.txt" --screenshot "$out/hang-$tool.png" --dump-state "$out/hang-$tool.json" \
    >"$out/hang-$tool.log" 2>&1
  echo "hang_screens: $out/hang-$tool.png"
done
