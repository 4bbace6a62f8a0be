#!/usr/bin/env bash
# End-to-end: `ragdoll-yard --scene` opens the showcase (sprites, a line, particles, texts in
# the six interface scripts, a button) in a window on a virtual X screen; a real X click on the
# button changes its face, and the run logs no error line.
# usage: showcase_click.sh EXECUTABLE OUT_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
exe=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export RY_CONFIG_DIR=$work/config RY_PERSISTENT_DIR=$work/data SDL_AUDIODRIVER=dummy
scene=${RY_DATA_DIR:?}/showcase/showcase.json
"$exe" --scene "$scene" --windowed --size 1280x720 --seconds 8 >"$out/showcase.log" 2>&1 &
pid=$!
wid=$(wait_for_window "$pid") || { echo "e2e: no window appeared"; cat "$out/showcase.log"; exit 1; }
sleep 2
import -window root "$out/before.png"
# The button's centre on a 1280 x 720 window (the canvas is scaled by 2/3 from 1920 x 1080).
xdotool mousemove --window "$wid" 1127 67 click 1
sleep 1
import -window root "$out/after.png"
wait "$pid" || { echo "e2e: the showcase exited with an error"; cat "$out/showcase.log"; exit 1; }
if grep -q '^\[error\]' "$out/showcase.log"; then grep '^\[error\]' "$out/showcase.log"; exit 1; fi
# Inside the opaque button only its own label can change.
changed=$(compare -metric AE -extract 200x50+1027+42 "$out/before.png" "$out/after.png" null: 2>&1 || true)
if [ "${changed%% *}" -lt 200 ]; then
  echo "e2e: the button did not react to the click ($changed pixels changed)"
  exit 1
fi
echo "e2e: showcase shown, the button reacted ($changed pixels of its face changed)"
