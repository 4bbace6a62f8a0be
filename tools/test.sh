#!/usr/bin/env bash
# Sets up, builds and runs every test: the formatting and layer checks, the generators' checks, the
# release build with warnings as errors (benchmarks included, so they keep compiling),
# clang-tidy on the changed files, the release tests, then the sanitizer build and the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded tests under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/check-format.sh
tools/check-layers.sh
# The generated assets must be what their tools make (a hand edit would be lost on the next run).
python3 assets/tools/sprites/generate.py --check
python3 assets/tools/synth/make_sounds.py --check
python3 assets/tools/sprites/app_icon.py --check
python3 tools/make_figures.py --check
python3 data/ui/make_canvas.py --check
jobs=${RY_JOBS:-$(nproc 2>/dev/null || echo 2)}

tools/build.sh release -DRY_WERROR=ON
# clang-tidy on the files this branch changed (the whole tree would take most of an hour).
tools/tidy.sh
(cd build-release && ctest --output-on-failure -j"$jobs" --timeout 300)

tools/build.sh asan -DRY_WERROR=ON
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600)

tools/build.sh tsan -DRY_WERROR=ON
tools/tsan-tests.sh
echo "test: all passed"
