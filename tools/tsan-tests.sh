#!/usr/bin/env bash
# Runs the threaded tests of the ThreadSanitizer build (tools/build.sh tsan): the ad and
# services stand-ins' worker callbacks, the main-thread queue, the audio callback. Any report
# fails the run. --list prints the test programs, for the build to make only those.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=(sdk_ads_tests sdk_services_tests game_ads_tests engine_audio_tests)
if [[ ${1:-} == --list ]]; then
  echo "${tests[@]}"
  exit 0
fi
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy RY_LOG_QUIET=1
export RY_DATA_DIR=$PWD/data RY_ASSETS_DIR=$PWD/assets
for t in "${tests[@]}"; do
  exe=$(find build-tsan -name "$t" -type f -perm -u+x | head -1)
  [[ -n $exe ]] || { echo "tsan: $t was not built" >&2; exit 1; }
  log=$(mktemp)
  if ! "$exe" --gtest_brief=1 >"$log" 2>&1 || grep -q "WARNING: ThreadSanitizer" "$log"; then
    cat "$log" >&2
    rm -f "$log"
    echo "tsan: $t failed" >&2
    exit 1
  fi
  rm -f "$log"
  echo "tsan: $t passed"
done
