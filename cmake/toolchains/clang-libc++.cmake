# Clang with LLVM's libc++, the compiler and standard library the Android NDK builds the app with, on
# this machine. Every C++ library the game links must be built against libc++ too: GoogleTest is
# (from Debian's /usr/src/googletest; give its install prefix in CMAKE_PREFIX_PATH, .ci/run does),
# Debian's Google Benchmark is not, so the benchmarks are left out. The other dependencies are C
# libraries (SDL2, SQLite, libcurl, cairo) or headers only (RapidJSON, fast_float), and tinyxml2's
# interface passes no standard-library type. Usage:
#   cmake -S . -B build-clang -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/clang-libc++.cmake \
#         -DCMAKE_PREFIX_PATH=<GoogleTest built with libc++>
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -stdlib=libc++)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -stdlib=libc++)
set(QEL_BUILD_BENCH OFF CACHE BOOL "Debian's Google Benchmark is built against libstdc++")
