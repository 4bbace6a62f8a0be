#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format's layout. With --fix, reformats.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.cpp' | grep -v '^assets/')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/ry-format.log; then
  grep -E '^[^ ]+:[0-9]+:[0-9]+:' /tmp/ry-format.log | cut -d: -f1 | sort -u | sed 's/^/format: not formatted: /' >&2
  echo "format: run tools/check-format.sh --fix" >&2
  exit 1
fi
