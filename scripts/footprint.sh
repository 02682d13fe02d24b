#!/usr/bin/env bash
# The size of libzolsolutions.so as a host ships it: builds the shared library alone in MinSizeRel
# (the size configuration, cmake/ZolSizeOptions.cmake) in build/footprint, and again as a phone
# builds it, without libcurl and exporting the C interface alone (-DZOL_WITH_CURL=OFF
# -DZOL_EXPORT_CXX_API=OFF, the defaults for Android and iOS) in build/footprint-nocurl, strips copies and prints, last, their
# sizes and the sizes of those copies compressed with gzip -9, and the native payload each ships:
# the libcurl build with libcurl and every library it loads but the C and C++ runtimes, each
# stripped; the phone's build alone. In KiB. Then the phone's build for ARM64, where
# phones run: cross-compiled for aarch64 (cmake/toolchains/aarch64-linux-gnu.cmake) in
# build/footprint-arm64, stripped with the cross toolchain's strip.
#   ZOL_JOBS=N                 parallel build jobs (default: nproc)
#   ZOL_FOOTPRINT_DIR=DIR      build directory (default: build/footprint)
#   ZOL_FOOTPRINT_NOCURL_DIR=DIR  build directory without libcurl (default: that one + -nocurl)
#   ZOL_FOOTPRINT_ARM64_DIR=DIR   build directory for aarch64 (default: that one + -arm64)
#   extra arguments            passed to the configure step of the native builds (say
#                              -DCMAKE_CXX_COMPILER=clang++)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

dir="${ZOL_FOOTPRINT_DIR:-build/footprint}"
jobs="${ZOL_JOBS:-$(nproc)}"
nocurl_dir="${ZOL_FOOTPRINT_NOCURL_DIR:-$dir-nocurl}"
arm64_dir="${ZOL_FOOTPRINT_ARM64_DIR:-$dir-arm64}"

# Builds libzolsolutions.so in MinSizeRel in $1 with the configure arguments that follow, and
# prints the path of the built library.
build_library() {
  local into="$1"
  shift
  cmake -S . -B "$into" -DCMAKE_BUILD_TYPE=MinSizeRel -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF \
    -DZOL_BUILD_BENCHMARKS=OFF -DZOL_BUILD_FUZZERS=OFF "$@" >/dev/null
  cmake --build "$into" -j "$jobs" --target zolsolutions_shared >&2
  local built
  built="$(find "$into/src" -maxdepth 1 -name 'libzolsolutions.so*' -type f | head -n 1)"
  if [[ -z $built ]]; then
    echo "footprint: no libzolsolutions.so in $into/src" >&2
    exit 1
  fi
  echo "$built"
}

# Strips a copy of $1 into $2 and prints the copy's size in bytes; $3 names another strip.
stripped_size() {
  "${3:-strip}" --strip-all -o "$2" "$1"
  stat -c %s "$2"
}

kib() { awk -v bytes="$1" 'BEGIN { printf "%.1f", bytes / 1024 }'; }

echo "=== footprint: configure and build (MinSizeRel)"
library="$(build_library "$dir" "$@")"
stripped="$dir/libzolsolutions.stripped.so"
stripped_bytes="$(stripped_size "$library" "$stripped")"
gzip_bytes="$(gzip -9 -c "$stripped" | wc -c)"

# What a host that carries the requests itself ships: no libcurl, no OpenSSL.
echo "=== footprint: configure and build without libcurl (MinSizeRel)"
library_nocurl="$(build_library "$nocurl_dir" "$@" -DZOL_WITH_CURL=OFF -DZOL_EXPORT_CXX_API=OFF)"
stripped_nocurl="$nocurl_dir/libzolsolutions.stripped.so"
nocurl_bytes="$(stripped_size "$library_nocurl" "$stripped_nocurl")"
nocurl_gzip_bytes="$(gzip -9 -c "$stripped_nocurl" | wc -c)"

# The same for ARM64, where phones run.
echo "=== footprint: configure and build for aarch64 without libcurl (MinSizeRel)"
library_arm64="$(build_library "$arm64_dir" \
  --toolchain "$root/cmake/toolchains/aarch64-linux-gnu.cmake" -DZOL_WITH_CURL=OFF \
  -DZOL_EXPORT_CXX_API=OFF)"
stripped_arm64="$arm64_dir/libzolsolutions.stripped.so"
arm64_bytes="$(stripped_size "$library_arm64" "$stripped_arm64" aarch64-linux-gnu-strip)"
arm64_gzip_bytes="$(gzip -9 -c "$stripped_arm64" | wc -c)"

# What the libcurl build brings along: every library it loads but the C and C++ runtimes, which
# any host already has, each stripped as an app would ship it.
payload_dir="$dir/payload"
rm -rf "$payload_dir"
mkdir -p "$payload_dir"
payload_bytes="$stripped_bytes"
while read -r dependency; do
  name="$(basename "$dependency")"
  case "$name" in
    libc.so* | libm.so* | libpthread.so* | libdl.so* | librt.so* | ld-linux* | libstdc++.so* | \
      libgcc_s.so*) continue ;;
  esac
  bytes="$(stripped_size "$dependency" "$payload_dir/$name")"
  echo "payload: $name $(kib "$bytes") KiB stripped" >&2
  payload_bytes=$((payload_bytes + bytes))
done < <(ldd "$library" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u)

echo "lib_size_stripped_kib $(kib "$stripped_bytes") KiB"
echo "lib_size_gzip_kib $(kib "$gzip_bytes") KiB"
echo "lib_size_nocurl_stripped_kib $(kib "$nocurl_bytes") KiB"
echo "lib_size_nocurl_gzip_kib $(kib "$nocurl_gzip_bytes") KiB"
echo "lib_size_arm64_stripped_kib $(kib "$arm64_bytes") KiB"
echo "lib_size_arm64_gzip_kib $(kib "$arm64_gzip_bytes") KiB"
echo "native_payload_curl_kib $(kib "$payload_bytes") KiB"
echo "native_payload_host_kib $(kib "$nocurl_bytes") KiB"
