#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh) and plays the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/qelpuzzle --assets assets "$@"
