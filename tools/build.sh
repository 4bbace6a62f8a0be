#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or asan (AddressSanitizer and
# UndefinedBehaviorSanitizer, asserts on) or tsan (ThreadSanitizer, only the tests whose code
# runs on more than one thread: the ad and services stand-ins, the main-thread queue, the audio
# device). Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
shift || true
jobs=${RY_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "$flavour" in
  release) cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null ;;
  # -O1 with line tables only: sanitizer reports keep file and line, the build stays quick.
  asan) cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
          -DRY_SANITIZE=ON -DRY_BUILD_BENCH=OFF "$@" >/dev/null ;;
  tsan) cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
          -DRY_TSAN=ON -DRY_BUILD_BENCH=OFF "$@" >/dev/null
        exec cmake --build build-tsan -j"$jobs" --target $(tools/tsan-tests.sh --list) ;;
  *) echo "usage: tools/build.sh [release|asan|tsan] [cmake options]" >&2; exit 2 ;;
esac
cmake --build "build-$flavour" -j"$jobs"
