# Cross build for 64-bit ARM Linux (the phones' CPU) with Debian's cross compiler. The arm64
# libraries come from a sysroot that `scripts/install-deps.sh --arm64 SYSROOT` unpacks; tests run
# under qemu's user-mode emulator with that sysroot as its library root.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBK_ARM64_SYSROOT=DIR
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# try_compile projects re-read this file without the cache: hand the sysroot on through the
# environment.
if(BK_ARM64_SYSROOT)
  set(ENV{BK_ARM64_SYSROOT} "${BK_ARM64_SYSROOT}")
elseif(DEFINED ENV{BK_ARM64_SYSROOT})
  set(BK_ARM64_SYSROOT "$ENV{BK_ARM64_SYSROOT}")
else()
  set(BK_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-arm64-sysroot")
endif()
get_filename_component(BK_ARM64_SYSROOT "${BK_ARM64_SYSROOT}" ABSOLUTE)
if(NOT EXISTS "${BK_ARM64_SYSROOT}/usr/include/SDL2")
  message(FATAL_ERROR "no arm64 sysroot at ${BK_ARM64_SYSROOT}: run scripts/install-deps.sh --arm64 ${BK_ARM64_SYSROOT}")
endif()

set(CMAKE_SYSROOT "${BK_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${BK_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${BK_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BK_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BK_ARM64_SYSROOT}")

# ctest and gtest's test discovery run the arm64 binaries through the emulator. Only the
# sysroot's C library is loaded (never the cross toolchain's own copy beside it, a different
# build that hangs at the first thread when the two mix).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${BK_ARM64_SYSROOT}")
