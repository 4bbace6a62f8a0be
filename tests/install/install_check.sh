#!/usr/bin/env bash
# Installs the build into a throwaway prefix, checks the files a desktop expects, validates the
# desktop entry and the AppStream metainfo, and starts the installed game headless from another
# working folder with no data folder named: it must find its own data, exit 0 and log no error.
# usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/ry-install-XXXXXX)
work=$(mktemp -d /tmp/ry-install-run-XXXXXX)
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*" >&2; exit 1; }
expected=(bin/ragdoll-yard share/ragdoll-yard/data/scenes/build.json share/ragdoll-yard/assets/sprites/manifest.json
          share/applications/ragdoll-yard.desktop share/metainfo/com.ragdollyard.sandbox.metainfo.xml)
for n in 16 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${n}x${n}/apps/ragdoll-yard.png"); done
for f in "${expected[@]}"; do [ -e "$prefix/$f" ] || fail "missing $f"; done
[ ! -e "$prefix/share/ragdoll-yard/assets/tools" ] || fail "the asset generators were installed"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/ragdoll-yard.desktop" || fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/com.ragdollyard.sandbox.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt" >&2; fail "the metainfo does not validate"; }
fi

cd "$work"
rc=0
env -u RY_DATA_DIR -u RY_ASSETS_DIR RY_CONFIG_DIR="$work/config" RY_PERSISTENT_DIR="$work/data" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 120 "$prefix/bin/ragdoll-yard" --headless --seconds 5 >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 0 ] || { cat "$work/err.txt" >&2; fail "the installed game exited with $rc"; }
if grep -q '\[error\]' "$work/err.txt"; then
  grep '\[error\]' "$work/err.txt" >&2
  fail "the installed game logged an error"
fi
grep -q "scene Ingame" "$work/out.txt" || { cat "$work/out.txt" "$work/err.txt" >&2; fail "the play scene was not reached"; }
echo "install: the installed game found its data and reached the play scene"
