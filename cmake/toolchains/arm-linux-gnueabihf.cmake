# Cross build for 32-bit ARM with hardware floating point (the phone's armeabi-v7a: 32-bit long and
# pointers, unsigned plain char) with Debian's cross compiler and the :armhf library packages; the
# built programs run under qemu. Usage:
#   cmake -S . -B build-armv7 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(QEL_TARGET_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(QEL_TARGET_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
