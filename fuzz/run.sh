#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one.
#   fuzz/run.sh [seconds per target (default 60)] [target ...]
# Corpora grow in build-fuzz/corpus/<target>/, seeded from fuzz/seeds/<target>/; crashes are
# written to build-fuzz/findings/<target>/. Exits non-zero when a target finds a fault.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${RY_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(outer_base64 triple_des record loader)

CXX="${CXX:-clang++-14}" CC="${CC:-clang-14}" cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/%/_fuzzer}" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds=()
  [ -d "$here/seeds/$t" ] && seeds=("$here/seeds/$t")
  dict=()
  [ -f "$here/$t.dict" ] && dict=("-dict=$here/$t.dict")
  log="$build/$t.log"
  echo "== $t: ${seconds}s"
  if "$build/${t}_fuzzer" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 \
      -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" || true
  else
    status=1
    echo "!! $t found a fault; see $log and $findings/"
    grep -E 'ERROR:|runtime error|Test unit written' "$log" | head -5 || true
  fi
  grep -E 'stat::number_of_executed_units|cov:' "$log" | tail -2 || true
done
exit $status
