#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks, every finding an error) over the C++ files changed
# since BASE, on the release build's compile_commands.json. A changed header is checked
# through the source file of the same name, or else the first source that includes it.
# One file costs 10 to 30 seconds, so the whole tree (--all) is for a quiet hour, not for
# every test run.
# usage: tools/tidy.sh [--all] [BASE]    (BASE: default the merge base with main, or HEAD~1 on main)
set -euo pipefail
cd "$(dirname "$0")/.."
db=build-release/compile_commands.json
[ -f "$db" ] || { echo "tidy: no $db (build release first)" >&2; exit 1; }
jobs=${RY_JOBS:-$(nproc 2>/dev/null || echo 2)}
dirs=(engine game app tools bench tests)

if [ "${1:-}" = "--all" ]; then
  mapfile -t changed < <(git ls-files -- "${dirs[@]}" | grep -E '\.(cpp|h)$')
  headers='.*/(engine|game|app)/.*'
else
  base=${1:-}
  if [ -z "$base" ]; then
    if [ "$(git rev-parse HEAD)" = "$(git rev-parse --verify -q main || true)" ] || ! git rev-parse -q --verify main >/dev/null; then
      base=HEAD~1
    else
      base=$(git merge-base main HEAD)
    fi
  fi
  mapfile -t changed < <( { git diff --name-only --diff-filter=d "$base" -- "${dirs[@]}"; git ls-files --others --exclude-standard -- "${dirs[@]}"; } | grep -E '\.(cpp|h)$' | sort -u)
  # Only the changed headers report their findings; the others wait until they are touched.
  headers='^$'
  for f in "${changed[@]}"; do
    case "$f" in *.h) headers="$headers|.*/${f//./\\.}" ;; esac
  done
fi

sources=()
for f in "${changed[@]}"; do
  case "$f" in
    *.cpp) sources+=("$f") ;;
    *.h)
      own=${f%.h}.cpp
      own=${own/\/include\/engine\//\/src\/}
      if [ -f "$own" ]; then sources+=("$own"); continue; fi
      user=$(git grep -l -F "$(basename "$f")\"" -- '*.cpp' | head -n1 || true)
      [ -n "$user" ] && sources+=("$user")
      ;;
  esac
done
# Only what the build compiles (a test or tool left out of this configuration has no entry).
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u | while read -r s; do
  [ -n "$s" ] && grep -qF "\"file\": \"$PWD/$s\"" "$db" && echo "$s"; done || true)
if [ ${#sources[@]} -eq 0 ]; then
  echo "tidy: no changed C++ files"
  exit 0
fi
echo "tidy: ${#sources[@]} files"
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -n 1 \
  clang-tidy -p build-release --quiet --warnings-as-errors='*' --header-filter="$headers" 2>&1 |
  { grep -v 'warnings\? generated\.$' || true; }
echo "tidy: clean"
