#!/bin/sh
# Opens the showcase interface in a window under Xvfb, clicks its button with xdotool (a real
# X mouse click, through SDL and the input system) and checks that the button reacted: its
# "Clicked" text must be active at the end. Writes before.png and after.png to OUT.
#   tools/ui_check/xdotool_check.sh [UI_CHECK_BINARY] [OUT_FOLDER]
set -eu
BIN=${1:-build/tools/ui_check/ui_check}
OUT=${2:-.}
[ -x "$BIN" ] || { echo "xdotool_check: no ui_check at $BIN (build the ui_check target)" >&2; exit 2; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xdotool_check: needs xvfb-run and xdotool" >&2; exit 2; }
mkdir -p "$OUT"
export BIN OUT
xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
  "$BIN" --scene data/showcase/showcase_ui.json --size 1280x720 --frames 360 \
         --shot 30 "$OUT/before.png" --screenshot "$OUT/after.png" \
         --expect-active "Showcase UI/Clicked" &
  pid=$!
  wid=$(xdotool search --sync --onlyvisible --name "Ragdoll Yard" | head -n 1)
  sleep 1.5
  # The button sits in the top-right corner: 40 canvas units in, 380 x 120 in size, so on a
  # 1280 x 720 window (canvas scale 2/3) its centre is at x 1127, y 67 from the top.
  xdotool mousemove --window "$wid" 1127 67 click 1
  wait "$pid"'
