#!/usr/bin/env bash
# A terminated headless run ends as a closed window does: exit 0, with the records saved.
# usage: SignalCheck.sh EXE DATA
set -euo pipefail
exe=$1 data=$2
home=$(mktemp -d /tmp/ry-signal-XXXXXX)
trap 'rm -rf "$home"' EXIT
RY_CONFIG_DIR="$home/config" RY_PERSISTENT_DIR="$home/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$exe" --headless --seconds 100000 --data "$data" >"$home/out.txt" 2>"$home/err.txt" &
pid=$!
# Until the play scene has started (the records are read by then), at most a minute.
for _ in $(seq 600); do grep -q "Load all data in game" "$home/err.txt" && break; sleep 0.1; done
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { tail -5 "$home/err.txt" >&2; echo "signal: the run exited $rc after SIGTERM" >&2; exit 1; }
grep -q "Save all data in game" "$home/err.txt" || { echo "signal: nothing was saved" >&2; exit 1; }
echo "signal: a terminated run quit cleanly and saved"
