#!/usr/bin/env bash
# Builds tiny host projects against the library: one through an installed package (find_package),
# one through add_subdirectory, and one through the installed package of the build without
# libcurl, which must not ask its consumers for libcurl.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$root/build/consumer"
rm -rf "$work"; mkdir -p "$work"
jobs="${ZOL_JOBS:-$(nproc)}"

echo "=== consumer: install"
cmake -S "$root" -B "$work/lib" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF \
  -DZOL_BUILD_EXAMPLES=OFF \
  -DZOL_WARNINGS_AS_ERRORS=ON -DCMAKE_INSTALL_PREFIX="$work/prefix" >/dev/null
cmake --build "$work/lib" -j "$jobs" >/dev/null
cmake --install "$work/lib" >/dev/null

echo "=== consumer: find_package"
cmake -S "$root/tests/consumer/find_package" -B "$work/fp" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/fp" -j "$jobs" >/dev/null
"$work/fp/consumer"

echo "=== consumer: add_subdirectory"
cmake -S "$root/tests/consumer/add_subdirectory" -B "$work/as" -DZOL_SOURCE_DIR="$root" >/dev/null
cmake --build "$work/as" -j "$jobs" >/dev/null
"$work/as/consumer"

echo "=== consumer: find_package, without libcurl"
cmake -S "$root" -B "$work/lib-nocurl" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_WITH_CURL=OFF \
  -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF -DZOL_BUILD_EXAMPLES=OFF -DZOL_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_INSTALL_PREFIX="$work/prefix-nocurl" >/dev/null
cmake --build "$work/lib-nocurl" -j "$jobs" >/dev/null
cmake --install "$work/lib-nocurl" >/dev/null
if grep -rqi 'curl' "$work/prefix-nocurl/lib/cmake/ZolSolutions"; then
  grep -rni 'curl' "$work/prefix-nocurl/lib/cmake/ZolSolutions" >&2
  echo "=== consumer: FAILED: the package built without libcurl still asks for it" >&2
  exit 1
fi
cmake -S "$root/tests/consumer/find_package" -B "$work/fp-nocurl" \
  -DCMAKE_PREFIX_PATH="$work/prefix-nocurl" >/dev/null
cmake --build "$work/fp-nocurl" -j "$jobs" >/dev/null
"$work/fp-nocurl/consumer"
