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

if [ -z "${RY_E2E_INSIDE:-}" ]; then
  export RY_E2E_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$exe" "$out"
fi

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
# The colour of one screen pixel as "r,g,b".
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
near() {  # near "r,g,b" "r,g,b": every channel within 40
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, ","); split(b, y, ",");
    for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < -40 || d > 40) exit 1 } }'
}

"$exe" --windowed --size 1280x720 >"$log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --name "Ragdoll Yard" 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"

# On a 1280 x 720 screen the ad's yellow "Test Ad" badge covers (21..181, 21..69) and its white
# close button (1184..1259, 21..96), both from the top-left corner.
badge="255,204,25"
white="255,255,255"
seen=""
for _ in $(seq 1 50); do
  near "$(pixel 100 30)" "$badge" && { seen=1; break; }
  sleep 0.2
done
[ -n "$seen" ] || fail "the opening test ad never showed"
import -window root "$out/opening_ad_shown.png"
near "$(pixel 1195 30)" "$white" && fail "the close button showed at once"

button=""
for _ in $(seq 1 50); do
  near "$(pixel 1195 30)" "$white" && { button=1; break; }
  sleep 0.2
done
[ -n "$button" ] || fail "the close button never appeared"
xdotool mousemove --window "$wid" 1221 58 click 1
closed=""
for _ in $(seq 1 25); do
  grep -q "Interstitial ad full screen content closed." "$log" && ! near "$(pixel 100 30)" "$badge" && {
    closed=1
    break
  }
  sleep 0.2
done
[ -n "$closed" ] || fail "the click did not close the ad"
import -window root "$out/opening_ad_closed.png"
grep -q "Interstitial ad was clicked." "$log" && fail "the close button counted as a click on the ad"
grep -q '^\[error\]' "$log" && fail "error lines in the log"

xdotool windowclose "$wid" 2>/dev/null || kill -TERM "$pid"
wait "$pid" || echo "e2e: note: exit status $? after the window closed"
echo "e2e: the opening test ad was shown and closed with a click ($out)"
