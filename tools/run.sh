#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh release
exec build-release/app/ragdoll-yard "$@"
