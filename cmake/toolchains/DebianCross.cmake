# What both Debian cross builds share; the including file names QEL_TARGET_TRIPLE,
# CMAKE_SYSTEM_PROCESSOR and QEL_TARGET_QEMU.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QEL_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QEL_TARGET_TRIPLE}-g++)
# Libraries are found in the multiarch folders (/usr/lib/${triple}); headers are shared in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE ${QEL_TARGET_TRIPLE})

# pkg-config reads only the target's .pc files. The variables are read when pkg-config runs, at
# configure time, so setting them here is enough.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${QEL_TARGET_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")

# Built programs (tests, the content tools) run under qemu's user mode. "-L /" gives it the whole
# host root, where the multiarch loader and libc sit beside each other: with the cross package's
# root (/usr/${triple}) the loader and libc come from two places and every program that starts a
# thread hangs in glibc.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEL_TARGET_QEMU};-L;/)
