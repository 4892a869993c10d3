#!/usr/bin/env bash
# Installs what the build needs, builds everything and regenerates the content made by tools.
# Usage: scripts/setup.sh [build-dir]   (QEL_SANITIZE=ON for an ASan/UBSan build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}

missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < scripts/packages.txt
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DQEL_SANITIZE="${QEL_SANITIZE:-OFF}"
cmake --build "$BUILD_DIR"
if [ -x scripts/make-assets.sh ]; then
  scripts/make-assets.sh "$BUILD_DIR"
fi
