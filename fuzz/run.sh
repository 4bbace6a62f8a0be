#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one.
#   fuzz/run.sh [seconds per target (default 60)] [target ...]
# Corpora grow in build-fuzz/corpus/<target>/, seeded from fuzz/seeds/<target>/ (hand-written
# inputs and the inputs of faults found and fixed) and fuzz/corpus/<target>/ (the kept corpus);
# crashes are written to build-fuzz/findings/<target>/. Exits non-zero when a target finds a
# fault.
#   RY_FUZZ_CORES="5 6 7"  runs the targets at once, each pinned to the next core of the list
#   RY_FUZZ_KEEP=1         afterwards merges each grown corpus into a minimal one and makes that
#                          fuzz/corpus/<target>/
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${RY_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(outer_base64 triple_des record loader prefs script settings yard)
read -r -a cores <<<"${RY_FUZZ_CORES:-}"

CXX="${CXX:-clang++-14}" CC="${CC:-clang-14}" cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${RY_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzzer}" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

inputs() {
  local t="$1"
  [ -d "$here/seeds/$t" ] && echo "$here/seeds/$t"
  [ -d "$here/corpus/$t" ] && echo "$here/corpus/$t"
  return 0
}

# run_one TARGET [CORE]: fuzzes one target; the exit status tells whether it found a fault.
run_one() {
  local t="$1" pin=()
  [ -n "${2:-}" ] && pin=(taskset -c "$2")
  local corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  local dict=()
  [ -f "$here/$t.dict" ] && dict=("-dict=$here/$t.dict")
  mapfile -t seeds < <(inputs "$t")
  "${pin[@]}" "$build/${t}_fuzzer" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 >"$build/$t.log" 2>&1
}

report() {
  local t="$1" rc="$2" log="$build/$1.log"
  if [ "$rc" -eq 0 ]; then
    grep -E '^Done [0-9]+ runs' "$log" || true
  else
    echo "!! $t found a fault; see $log and $build/findings/$t/"
    grep -E 'ERROR:|runtime error|Test unit written' "$log" | head -5 || true
  fi
  grep -E 'stat::number_of_executed_units|cov:' "$log" | tail -2 || true
}

# keep TARGET: a small set of inputs that reaches every edge the grown corpus reaches (edges
# only, not how often each is taken: that keeps a few hundred inputs instead of thousands).
keep() {
  local t="$1" merged="$build/merged/$t"
  rm -rf "$merged"
  mkdir -p "$merged"
  mapfile -t seeds < <(inputs "$t")
  "$build/${t}_fuzzer" -merge=1 -use_counters=0 "$merged" "$build/corpus/$t" "${seeds[@]}" >"$build/$t.merge.log" 2>&1
  # Inputs already among the seeds are not kept twice.
  if [ -d "$here/seeds/$t" ]; then
    for f in "$here/seeds/$t"/*; do rm -f "$merged/$(sha1sum "$f" | cut -c1-40)"; done
  fi
  rm -rf "$here/corpus/$t"
  mkdir -p "$here/corpus/$t"
  cp "$merged"/* "$here/corpus/$t/" 2>/dev/null || true
  echo "   kept $(find "$here/corpus/$t" -type f | wc -l) inputs, $(cat "$here/corpus/$t"/* 2>/dev/null | wc -c) bytes"
}

status=0
if [ ${#cores[@]} -gt 0 ]; then
  declare -A pids
  i=0
  for t in "${targets[@]}"; do
    echo "== $t: ${seconds}s on core ${cores[$((i % ${#cores[@]}))]}"
    run_one "$t" "${cores[$((i % ${#cores[@]}))]}" &
    pids[$t]=$!
    i=$((i + 1))
  done
  for t in "${targets[@]}"; do
    rc=0
    wait "${pids[$t]}" || rc=$?
    [ "$rc" -eq 0 ] || status=1
    echo "== $t"
    report "$t" "$rc"
  done
else
  for t in "${targets[@]}"; do
    echo "== $t: ${seconds}s"
    rc=0
    run_one "$t" || rc=$?
    [ "$rc" -eq 0 ] || status=1
    report "$t" "$rc"
  done
fi
if [ "${RY_FUZZ_KEEP:-0}" = 1 ]; then
  for t in "${targets[@]}"; do
    echo "== keeping the corpus of $t"
    keep "$t"
  done
fi
exit $status
