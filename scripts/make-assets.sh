#!/usr/bin/env bash
# Regenerates the content made by tools (art, sounds, fonts) into the asset root. One step a line.
# Usage: scripts/make-assets.sh BUILD_DIR   (the build holding the tools; QEL_ASSETS_DIR overrides assets/)
set -euo pipefail
# Both folders are taken from where the script was started, before it moves to the repository.
BUILD_DIR=$(realpath "${1:?usage: scripts/make-assets.sh BUILD_DIR}")
ASSETS=$(realpath -m "${QEL_ASSETS_DIR:-$(dirname "$0")/../assets}")
cd "$(dirname "$0")/.."

# A content tool of the build; a cross build leaves a wrapper in run/ that starts it under its emulator.
tool() { local name=$1; shift; local program="$BUILD_DIR/run/$name"; [ -x "$program" ] || program="$BUILD_DIR/tools/$name/$name"; "$program" "$@"; }

# The Roboto faces the game names, from the Debian package, with their licence.
# grep reads the whole listing (no early exit that pipefail would count as a failure); first match wins.
copy_font() { local src; src=$(dpkg -L fonts-roboto-unhinted | grep "/$1\$") || { echo "make-assets: $1 is not in fonts-roboto-unhinted" >&2; return 1; }; install -D -m 644 "${src%%$'\n'*}" "$ASSETS/res/fonts/$1"; }

tool artgen "$ASSETS"
tool soundgen "$ASSETS/res/SoundFiles"
for face in Thin Light Regular Medium Bold; do copy_font "Roboto-$face.ttf"; done
install -D -m 644 /usr/share/common-licenses/Apache-2.0 "$ASSETS/res/fonts/LICENSE-Roboto.txt"
install -D -m 644 /usr/share/doc/fonts-roboto-unhinted/copyright "$ASSETS/res/fonts/COPYRIGHT-Roboto.txt"
# The stage files in one pack the game reads instead of 1050 loose files (tools/assetpack).
tool assetpack "$ASSETS" res/LevelFile.pack res/LevelFile
