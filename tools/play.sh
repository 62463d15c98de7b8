#!/usr/bin/env bash
# Sets up, builds (release) and plays the game. Extra arguments go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/gale "$@"
