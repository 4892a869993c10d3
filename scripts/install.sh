#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh) and installs the game under PREFIX (default ~/.local): the
# program in PREFIX/bin, its assets in PREFIX/share/qelpuzzle, a menu entry, icons and metainfo.
# Usage: scripts/install.sh [PREFIX]   (build/install_manifest.txt then lists every file installed)
set -euo pipefail
PREFIX=$(realpath -m "${1:-$HOME/.local}")
cd "$(dirname "$0")/.."
scripts/setup.sh build

# Root is asked for only when the nearest existing folder of PREFIX is not writable.
existing=$PREFIX
while [ ! -e "$existing" ]; do existing=$(dirname "$existing"); done
SUDO=""; [ -w "$existing" ] || SUDO="sudo"
$SUDO cmake --install build --prefix "$PREFIX"

# The menu entry starts "qelpuzzle" by name, as every packaged game's does.
case ":$PATH:" in
  *":$PREFIX/bin:"*) ;;
  *) if [ "$PREFIX" = "$(realpath -m "$HOME/.local")" ]; then
       echo "install: $PREFIX/bin is not on PATH yet: Debian's ~/.profile adds it at the next login" >&2
     else
       echo "install: $PREFIX/bin is not on PATH: add it, for example with this line in ~/.profile:" >&2
       echo "  PATH=\"$PREFIX/bin:\$PATH\"" >&2
     fi ;;
esac
