#!/usr/bin/env bash
# End-to-end: the real executable in a window on a virtual X screen shows the opening test ad
# over the loading screen; once its close button has appeared, a click on it closes the ad and
# the game goes on. Checked by the colours of the ad's parts on the screen and by the log.
# usage: opening_ad_click.sh EXECUTABLE [OUT_DIR]
# Needs xvfb-run, xdotool and ImageMagick (import, convert).
set -euo pipefail
exe=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

source "$(dirname "$0")/../../e2e/lib.sh" "$exe" "$out"

work=$(mktemp -d)
log=$out/opening_ad.log
trap 'rm -rf "$work"' EXIT
export RY_CONFIG_DIR=$work/config RY_PERSISTENT_DIR=$work/data SDL_AUDIODRIVER=dummy
unset RY_MOBILE_ADS  # the stand-in's defaults: every request fills

fail() {
  echo "e2e: $*"
  cat "$log"
  kill "$pid" 2>/dev/null || true
  exit 1
}

"$exe" --windowed --size 1280x720 >"$log" 2>&1 &
pid=$!
wid=$(wait_for_window "$pid") || fail "no window appeared"

# On a 1280 x 720 screen the ad's yellow "Test Ad" badge covers (21..181, 21..69) and its white
# close button (1184..1259, 21..96), both from the top-left corner.
badge="255,204,25"
white="255,255,255"
wait_until pixel_near 100 30 "$badge" || fail "the opening test ad never showed"
import -window root "$out/opening_ad_shown.png"
near "$(pixel 1195 30)" "$white" && fail "the close button showed at once"

wait_until pixel_near 1195 30 "$white" || fail "the close button never appeared"
xdotool mousemove --window "$wid" 1221 58 click 1
ad_closed() { grep -q "Interstitial ad full screen content closed." "$log" && ! pixel_near 100 30 "$badge"; }
wait_until ad_closed || fail "the click did not close the ad"
import -window root "$out/opening_ad_closed.png"
grep -q "Interstitial ad was clicked." "$log" && fail "the close button counted as a click on the ad"
grep -q '^\[error\]' "$log" && fail "error lines in the log"

xdotool windowclose "$wid" 2>/dev/null || kill -TERM "$pid"
wait "$pid" || echo "e2e: note: exit status $? after the window closed"
echo "e2e: the opening test ad was shown and closed with a click ($out)"
