#!/usr/bin/env bash
# Builds tiny host projects against the library: one through an installed package (find_package),
# one through add_subdirectory, one through the installed package of the build without libcurl,
# which must not ask its consumers for libcurl, and C hosts built with nothing but pkg-config
# (linking the shared library, and the static one of the build without libcurl).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$root/build/consumer"
rm -rf "$work"; mkdir -p "$work"
jobs="${ZOL_JOBS:-$(nproc)}"

# The library of test.sh's plain build is installed where there is one (brought up to date first);
# otherwise the library alone is built here.
echo "=== consumer: install"
lib_build="$root/build/plain"
if [[ ! -f $lib_build/CMakeCache.txt ]]; then
  lib_build="$work/lib"
  cmake -S "$root" -B "$lib_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_BUILD_TESTS=OFF \
    -DZOL_BUILD_TOOLS=OFF -DZOL_BUILD_EXAMPLES=OFF -DZOL_BUILD_JAVA=OFF -DZOL_WARNINGS_AS_ERRORS=ON >/dev/null
fi
cmake --build "$lib_build" -j "$jobs" --target zolsolutions zolsolutions_shared >/dev/null
cmake --install "$lib_build" --prefix "$work/prefix" >/dev/null

echo "=== consumer: find_package"
cmake -S "$root/tests/consumer/find_package" -B "$work/fp" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/fp" -j "$jobs" >/dev/null
"$work/fp/consumer"

# A C host that knows only pkg-config; $1 is the installed tree, the rest go to pkg-config.
pkg_config_host() {
  local prefix="$1" name="$2"; shift 2
  local flags
  flags="$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config "$@" zolsolutions)"
  flags="${flags//-lzolsolutions/$ZOL_PKG_CONFIG_LIBRARY}"
  # shellcheck disable=SC2086 # the flags are words
  cc -std=c11 -Wall -Wextra -Werror "$root/tests/consumer/pkg_config/host.c" -o "$work/$name" $flags \
    -Wl,-rpath,"$prefix/lib"
  local out
  out="$("$work/$name")"
  echo "$out"
  if [[ $out != "pkg-config host ok: ZolSolutions $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" \
    pkg-config --modversion zolsolutions), "* ]]; then
    echo "=== consumer: FAILED: the pkg-config host does not report the package's version" >&2
    exit 1
  fi
}

echo "=== consumer: pkg-config, shared library"
ZOL_PKG_CONFIG_LIBRARY=-lzolsolutions pkg_config_host "$work/prefix" pc-shared --cflags --libs

echo "=== consumer: add_subdirectory"
cmake -S "$root/tests/consumer/add_subdirectory" -B "$work/as" -DZOL_SOURCE_DIR="$root" >/dev/null
cmake --build "$work/as" -j "$jobs" >/dev/null
"$work/as/consumer"

# The library of test.sh's jvm build (without libcurl) where there is one, as above.
echo "=== consumer: find_package, without libcurl"
lib_build="$root/build/jvm"
if [[ ! -f $lib_build/CMakeCache.txt ]]; then
  lib_build="$work/lib-nocurl"
  cmake -S "$root" -B "$lib_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_WITH_CURL=OFF \
    -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF -DZOL_BUILD_EXAMPLES=OFF -DZOL_BUILD_JAVA=OFF \
    -DZOL_WARNINGS_AS_ERRORS=ON >/dev/null
fi
cmake --build "$lib_build" -j "$jobs" --target zolsolutions zolsolutions_shared >/dev/null
cmake --install "$lib_build" --prefix "$work/prefix-nocurl" >/dev/null
if grep -rqi 'curl' "$work/prefix-nocurl/lib/cmake/ZolSolutions"; then
  grep -rni 'curl' "$work/prefix-nocurl/lib/cmake/ZolSolutions" >&2
  echo "=== consumer: FAILED: the package built without libcurl still asks for it" >&2
  exit 1
fi
cmake -S "$root/tests/consumer/find_package" -B "$work/fp-nocurl" \
  -DCMAKE_PREFIX_PATH="$work/prefix-nocurl" >/dev/null
cmake --build "$work/fp-nocurl" -j "$jobs" >/dev/null
"$work/fp-nocurl/consumer"

# Static: the C++ runtime and threads come from the file's Libs.private. (The libcurl build's
# static form would also need static builds of libcurl's own dependencies, which Debian lacks.)
echo "=== consumer: pkg-config --static, without libcurl"
ZOL_PKG_CONFIG_LIBRARY=-l:libzolsolutions.a pkg_config_host "$work/prefix-nocurl" pc-static \
  --cflags --libs --static
if readelf -d "$work/pc-static" | grep -q 'libzolsolutions'; then
  echo "=== consumer: FAILED: the static host still loads libzolsolutions.so" >&2
  exit 1
fi
