# Shared by the end-to-end scripts, which source it first thing: runs the calling script again
# inside a virtual X screen (1280 x 720), and gives it the waits and screen probes it needs.
# CI machines may have two cores busy with other builds: every wait allows a minute and ends
# as soon as its condition holds.
# usage: source tests/e2e/lib.sh "$@"   (at the top of the script, before anything else runs)

if [ -z "${RY_E2E_INNER:-}" ]; then
  export RY_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

e2e_wait_limit=${RY_E2E_WAIT:-60}  # seconds

# wait_until COMMAND...: runs COMMAND until it succeeds (true) or the wait limit passes (false).
wait_until() {
  local end=$((SECONDS + e2e_wait_limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

# wait_for_window PID: prints the id of the game's window once it is on the screen; fails when
# the process ends first or none shows within the wait limit.
wait_for_window() {
  local pid=$1 end=$((SECONDS + e2e_wait_limit)) wid
  while :; do
    wid=$(xdotool search --onlyvisible --name "Ragdoll Yard" 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

# pixel X Y: the colour of one screen pixel as "r,g,b".
pixel() {
  local shot
  shot=$(mktemp --suffix=.png)
  import -window root "$shot"
  convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
  rm -f "$shot"
}

# near "r,g,b" "r,g,b": every channel within 40.
near() {
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, ","); split(b, y, ",");
    for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < -40 || d > 40) exit 1 } }'
}

# pixel_near X Y "r,g,b": the screen pixel is near that colour.
pixel_near() { near "$(pixel "$1" "$2")" "$3"; }
