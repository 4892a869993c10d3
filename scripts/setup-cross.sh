#!/usr/bin/env bash
# Sets up a cross build for a phone CPU on Debian and builds it: the cross compiler, qemu and the
# target's libraries (scripts/packages-cross.txt), then everything, then the content made by tools
# (run under qemu). The build's tests run under qemu too: ctest --test-dir BUILD_DIR.
# Usage: scripts/setup-cross.sh arm64|armhf [build-dir]   (the native packages: scripts/setup.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
ARCH=${1:?usage: scripts/setup-cross.sh arm64|armhf [build-dir]}
case $ARCH in
  arm64) TOOLCHAIN=cmake/toolchains/aarch64-linux-gnu.cmake ;;
  armhf) TOOLCHAIN=cmake/toolchains/arm-linux-gnueabihf.cmake ;;
  *) echo "setup-cross: no toolchain for $ARCH (arm64 or armhf)" >&2; exit 2 ;;
esac
BUILD_DIR=${2:-build-$ARCH}

SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  pkg=${pkg//ARCH/$ARCH}
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < scripts/packages-cross.txt
if [ ${#missing[@]} -gt 0 ]; then
  dpkg --print-foreign-architectures | grep -qx "$ARCH" || $SUDO dpkg --add-architecture "$ARCH"
  $SUDO apt-get update
  # libjack-dev is named in the list although nothing here uses it: libsdl2-mixer-dev needs
  # libfluidsynth-dev, which depends on "libjack-dev | libjack-jackd2-dev", and for a foreign
  # architecture apt does not settle that alternative by itself.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" "${@:3}"
cmake --build "$BUILD_DIR"
scripts/make-assets.sh "$BUILD_DIR"
