#!/usr/bin/env bash
# End-to-end: starts the real executable in a window on a virtual X screen, waits for its
# window, takes a screenshot, checks the picture is not blank and that the log holds no error
# line, then closes the window and expects a clean exit.
# usage: window_smoke.sh EXECUTABLE OUT_PNG [game arguments...]
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
exe=$1
out=$2
shift 2
log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$work" "$log"' EXIT
export RY_CONFIG_DIR=$work/config RY_PERSISTENT_DIR=$work/data SDL_AUDIODRIVER=dummy

"$exe" --windowed --size 1280x720 "$@" >"$log" 2>&1 &
pid=$!
if ! wait_for_window "$pid" >/dev/null; then
  echo "e2e: no window appeared"; cat "$log"; kill "$pid" 2>/dev/null || true; exit 1
fi
sleep "${RY_E2E_SETTLE:-3}"
import -window root "$out"
# SDL turns the termination signal into a quit request, as a window close would be.
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then echo "e2e: exit status $status"; cat "$log"; exit 1; fi
if grep -q '^\[error\]' "$log"; then echo "e2e: error lines in the log"; grep '^\[error\]' "$log"; exit 1; fi
# A blank or single-colour frame has no spread of values.
spread=$(convert "$out" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || { echo "e2e: the screenshot is blank (spread $spread)"; exit 1; }
echo "e2e: window shown, screenshot $out (spread $spread)"
