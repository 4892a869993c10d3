#!/usr/bin/env bash
# The whole screenshot set, drawn headless by the software renderer: the menus, a stage with a hint,
# the stage-complete screen and the game-exit popup; the side menu, every popup, the language, terms
# and consent screens; the drag feedback (lifted, over an accepted spot, settling); every tutorial
# message. One folder a frame and language: OUT/FRAME-LANG/ (default OUT: out/screenshots).
# Usage: scripts/screenshots.sh [OUT]   FRAMES="1080x2340 ..." and LANGS="en de ..." choose others.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-out/screenshots}")
FRAMES=${FRAMES:-1080x2340}
LANGS=${LANGS:-en de}
ROOT=$PWD
GAME=$ROOT/build/qelpuzzle
ASSETS=$ROOT/assets
[ -x "$GAME" ] || { echo "screenshots: $GAME is missing: run scripts/setup.sh first" >&2; exit 1; }

# Runs one screenshot script from FOLDER (the scripts write their pictures relative to where they run)
# on a fresh data folder.
shoot() {
  local frame=$1 lang=$2 script=$3 folder=$4 data
  mkdir -p "$folder/out"
  data=$(mktemp -d)
  if ! (cd "$folder" && "$GAME" --frame "$frame" --lang "$lang" --headless --script "$ROOT/$script" \
          --data-dir "$data" --assets "$ASSETS" > "$data/output.txt" 2>&1); then
    cat "$data/output.txt" >&2
    rm -rf "$data"
    echo "screenshots: $script failed on $frame $lang" >&2
    exit 1
  fi
  rm -rf "$data"
}

for frame in $FRAMES; do
  for lang in $LANGS; do
    folder="$OUT/$frame-$lang"
    rm -rf "$folder"
    shoot "$frame" "$lang" tests/e2e/screenshots.qps "$folder"
    shoot "$frame" "$lang" tests/e2e/screenshots_side_menu.qps "$folder"
    # The tray screenshots land in out/; everything of one frame and language in one folder.
    mv "$folder"/out/*.png "$folder"/ && rmdir "$folder/out"
    # The drag is driven by where this frame's tray puts the pieces.
    scripts/drag-screenshots.py --game "$GAME" --assets "$ASSETS" --frame "$frame" --lang "$lang" --out "$folder"
    scripts/tutorial-screenshots.py --game "$GAME" --assets "$ASSETS" --frames "$frame" --langs "$lang" \
        --out "$folder/tutorial"
    echo "screenshots: $(find "$folder" -name '*.png' | wc -l) pictures in $folder"
  done
done
