# 64-bit ARM Linux (aarch64) with Debian's cross toolchain (g++-aarch64-linux-gnu), the tests run
# under user-mode qemu (qemu-user-static); both come from scripts/install-deps.sh:
#   cmake -S . -B build/arm64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake -DZOL_WITH_CURL=OFF
#
# Only the compiler and the target's C and C++ runtimes that come with it are used: no package of
# the arm64 architecture (multiarch), hence no libcurl and no OpenSSL for the target. The build
# without libcurl needs neither; the loopback HTTPS servers of the tests are left out
# (ZOL_BUILD_STANDIN), and GoogleTest is compiled for the target from its sources
# (ZOL_GTEST_FROM_SOURCE); both default so when cross-compiling.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZOL_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZOL_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZOL_CROSS_TRIPLET}-g++)

# Debian's cross compiler is no sysroot compiler (its sysroot is /): it finds the target's C and
# C++ runtimes and headers in /usr/aarch64-linux-gnu by itself, and the architecture-independent
# headers (nlohmann/json) in /usr/include. CMAKE_SYSROOT would hide both from it. Libraries are
# looked for in the target's tree only, so that no library of the build machine is ever linked;
# headers and CMake package files may also come from the build machine's tree, where only
# architecture-independent ones are found (CMake searches lib/aarch64-linux-gnu, never
# lib/x86_64-linux-gnu, and the compiler's own include path has no x86-64 directory).
set(ZOL_CROSS_ROOT /usr/${ZOL_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${ZOL_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# CTest runs the target's programs through qemu, called explicitly: binfmt_misc (which would let
# the kernel start them directly) is not available in containers.
#
# The emulator must get one consistent loader and C library: the cross toolchain's. `-L` makes
# qemu look up every absolute path in that tree first, the program's loader included, and the
# loader's LD_LIBRARY_PATH sends it to the toolchain's libc.so.6 before anything in the multiarch
# folders (/lib/aarch64-linux-gnu), which qemu would otherwise reach by falling back to the build
# machine's own tree. A loader of one glibc build with the libc.so.6 of another Debian revision
# (as libc6:arm64 brings in once arm64 packages are installed beside the host's) looked fine until
# a thread was started: every test that starts one then spun for ever inside pthread_create.
find_program(ZOL_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 NO_CMAKE_FIND_ROOT_PATH)
if(ZOL_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    "${ZOL_QEMU_AARCH64};-L;${ZOL_CROSS_ROOT};-E;LD_LIBRARY_PATH=${ZOL_CROSS_ROOT}/lib")
endif()
