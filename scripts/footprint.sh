#!/usr/bin/env bash
# The size of libzolsolutions.so as a host ships it: builds the shared library alone in MinSizeRel
# (the size configuration, cmake/ZolSizeOptions.cmake) in build/footprint, strips a copy and
# prints, last, its size and the size of that copy compressed with gzip -9, in KiB.
#   ZOL_JOBS=N                 parallel build jobs (default: nproc)
#   ZOL_FOOTPRINT_DIR=DIR      build directory (default: build/footprint)
#   extra arguments            passed to the configure step (say -DCMAKE_CXX_COMPILER=clang++)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

dir="${ZOL_FOOTPRINT_DIR:-build/footprint}"
jobs="${ZOL_JOBS:-$(nproc)}"

echo "=== footprint: configure and build (MinSizeRel)"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=MinSizeRel -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF \
  -DZOL_BUILD_BENCHMARKS=OFF -DZOL_BUILD_FUZZERS=OFF "$@" >/dev/null
cmake --build "$dir" -j "$jobs" --target zolsolutions_shared

library="$(find "$dir/src" -maxdepth 1 -name 'libzolsolutions.so*' -type f | head -n 1)"
if [[ -z $library ]]; then
  echo "footprint: no libzolsolutions.so in $dir/src" >&2
  exit 1
fi
stripped="$dir/libzolsolutions.stripped.so"
strip --strip-all -o "$stripped" "$library"
stripped_bytes="$(stat -c %s "$stripped")"
gzip_bytes="$(gzip -9 -c "$stripped" | wc -c)"

kib() { awk -v bytes="$1" 'BEGIN { printf "%.1f", bytes / 1024 }'; }
echo "lib_size_stripped_kib $(kib "$stripped_bytes") KiB"
echo "lib_size_gzip_kib $(kib "$gzip_bytes") KiB"
