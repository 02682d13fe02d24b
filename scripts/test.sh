#!/usr/bin/env bash
# The whole test suite, from a fresh Debian 12 machine: installs what is missing, then runs the
# README's demo as a new user would and checks its summary, builds the API reference (Doxygen's and
# javadoc's warnings as errors), builds the whole tree (benchmarks and examples included) as Release
# and runs its tests (the examples against the stand-in among them), builds the phone's
# configuration (clang with libc++, `char` unsigned as on ARM, no libcurl) and runs what applies
# (the host transport, a C and a Python host), builds Android's (no libcurl, the Java API and its
# JNI glue) and runs its JUnit tests on the JVM through HttpURLConnection, runs the library's suites
# under AddressSanitizer+UBSan and under ThreadSanitizer, builds the fuzzers and runs each briefly,
# checks that consumer projects can use the library, with and without libcurl, and cross-builds the
# phone's library for ARM64 (aarch64) and runs its suites under qemu. Every build here turns
# warnings into errors (ZOL_WARNINGS_AS_ERRORS); the demo builds with the defaults a user gets.
#   scripts/test.sh            everything, cheapest and most telling first
#   ZOL_TEST_CONFIGS="plain"   only some configurations (demo docs plain phone jvm asan tsan
#                              fuzz consumer arm64)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

configs="${ZOL_TEST_CONFIGS:-demo docs plain phone jvm asan tsan fuzz consumer arm64}"
jobs="${ZOL_JOBS:-$(nproc)}"

# The sanitizer builds cover the library's own suites (runtime, platform, records, tracker,
# transport end to end); the tool and the C ABI run in the plain build.
sanitized_targets=(test_runtime test_util test_platform test_platform_curl test_model test_endpoint
  test_tracker test_e2e)
sanitized_regex="^($(IFS='|'; echo "${sanitized_targets[*]}")):"

run_suite() {  # name, "all", "library" or "build", extra cmake arguments...
  local name="$1" scope="$2"; shift 2
  local dir="build/$name"
  echo "=== $name: configure and build"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
  case "$scope" in
    all)
      cmake --build "$dir" -j "$jobs"
      echo "=== $name: test"
      (cd "$dir" && ctest --output-on-failure --timeout 300 -j "$jobs")
      ;;
    library)
      cmake --build "$dir" -j "$jobs" --target "${sanitized_targets[@]}"
      echo "=== $name: test"
      (cd "$dir" && ctest --output-on-failure --timeout 300 -j "$jobs" -R "$sanitized_regex")
      ;;
  esac
}

# The README's main command as a new user runs it: its exit status, the crash report's outcome
# and the summary line, whose request count must be that of the requests it printed.
run_demo() {
  local out="build/demo-run.out" err="build/demo-run.err" status=0
  mkdir -p build
  echo "=== demo: scripts/demo.sh"
  NO_COLOR=1 bash scripts/demo.sh >"$out" 2>"$err" </dev/null || status=$?
  local summary printed
  summary="$(tail -n 1 "$out")"
  printed="$(grep -c '^#[0-9]' "$out" || true)"
  local problem=""
  if ((status != 0)); then
    problem="exit status $status"
  elif ! grep -qx 'crash report: onFinished(true): the report was sent' "$out"; then
    problem="the crash report was not sent"
  elif [[ ! $summary =~ ^([0-9]+)\ requests,\ ([0-9]+)\ bytes\ received,\ [0-9]+\ ms$ ]]; then
    problem="no summary line at the end"
  elif ((BASH_REMATCH[1] == 0 || BASH_REMATCH[1] != printed || BASH_REMATCH[2] == 0)); then
    problem="the summary does not match the $printed requests printed"
  fi
  if [[ -n $problem ]]; then
    tail -n 40 "$out"
    tail -n 40 "$err" >&2
    echo "=== demo: FAILED: $problem" >&2
    return 1
  fi
  echo "=== demo: $summary"
}

# The API reference of the public headers and of the Java API: Doxygen and javadoc fail on any
# warning (an undocumented public symbol or parameter, a broken reference). Configuring without
# tests, tools and examples keeps it to seconds; nothing is compiled. The Java API's target is
# still defined (ZOL_BUILD_JAVA AUTO finds the JDK installed), so javadoc runs too: a missing
# page fails.
run_docs() {
  local dir="build/docs"
  echo "=== docs: doxygen and javadoc"
  cmake -S . -B "$dir" -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_TOOLS=OFF -DZOL_BUILD_EXAMPLES=OFF \
    -DZOL_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build "$dir" --target docs
  local page
  for page in "$dir/docs/html/index.html" "$dir/docs/java/index.html"; do
    if [[ ! -f $page ]]; then
      echo "=== docs: FAILED: no $page" >&2
      return 1
    fi
  done
}

# The phone's build: clang with libc++ (the toolchain family of Android's NDK and Apple's), `char`
# unsigned as on ARM, and no libcurl nor OpenSSL in the library: every request goes through the
# host transport. What links into the tests and tools is built against libc++ too: GoogleTest from
# the googletest package's sources, and cpp-httplib from the header-only form in its Debian source
# package. The shared library must not even ask for libcurl or OpenSSL, and exports the C interface
# alone, as on a phone: the C and Python hosts must find all they need there.
run_phone() {
  local httplib_source
  httplib_source="$(bash scripts/fetch-httplib-source.sh)"
  run_suite phone all -DZOL_WITH_CURL=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="-funsigned-char" -DCMAKE_CXX_FLAGS="-stdlib=libc++ -funsigned-char" \
    -DCMAKE_EXE_LINKER_FLAGS="-stdlib=libc++" -DCMAKE_SHARED_LINKER_FLAGS="-stdlib=libc++" \
    -DCMAKE_MODULE_LINKER_FLAGS="-stdlib=libc++" \
    -DZOL_GTEST_FROM_SOURCE=ON -DZOL_HTTPLIB_SOURCE_DIR="$httplib_source" -DZOL_BUILD_JAVA=OFF \
    -DZOL_EXPORT_CXX_API=OFF
  local library needed
  library="$(find build/phone/src -maxdepth 1 -name 'libzolsolutions.so.*.*' | head -n 1)"
  needed="$(readelf -d "$library" | grep NEEDED || true)"
  if grep -Eq 'libcurl|libssl|libcrypto' <<<"$needed"; then
    echo "$needed" >&2
    echo "=== phone: FAILED: $library still needs libcurl or OpenSSL" >&2
    return 1
  fi
  # A phone's toolchain has no curl headers: no object of the library may have read one.
  if grep -rlqs --include='*.d' -e 'curl/curl.h' -e 'backends/curl/' build/phone/src/CMakeFiles; then
    grep -rls --include='*.d' -e 'curl/curl.h' -e 'backends/curl/' build/phone/src/CMakeFiles >&2
    echo "=== phone: FAILED: the library includes curl's headers" >&2
    return 1
  fi
  echo "=== phone: $(basename "$library") needs neither libcurl nor OpenSSL, nor their headers"
}

# Android's configuration on this machine's JVM: the library without libcurl, the Java API and its
# JNI glue, every request carried by HttpURLConnection. Built with the system's compiler and C++
# runtime, not in the phone's configuration: this JVM is linked with libstdc++, and a library built
# with libc++ would put two C++ runtimes in one process (on a phone, ART and the app share libc++).
# As on Android, the library exports the C interface alone, all the glue may use. Only what the
# JUnit tests need is built; the consumer tests install this build's library.
run_jvm() {
  local dir="build/jvm"
  echo "=== jvm: configure and build"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOL_WARNINGS_AS_ERRORS=ON \
    -DZOL_WITH_CURL=OFF -DZOL_BUILD_JAVA=ON -DZOL_EXPORT_CXX_API=OFF >/dev/null
  cmake --build "$dir" -j "$jobs" --target zolsolutions zolsolutions_shared zolsolutions_jni \
    zolsolutions_java zolsolutions_java_tests zol_test_standin
  local glue needed
  glue="$dir/bindings/java/libzolsolutions_jni.so"
  needed="$(readelf -d "$glue" | grep NEEDED || true)"
  if grep -Eq 'libcurl|libssl|libcrypto|libjvm' <<<"$needed"; then
    echo "$needed" >&2
    echo "=== jvm: FAILED: $glue needs libcurl, OpenSSL or libjvm" >&2
    return 1
  fi
  echo "=== jvm: $(basename "$glue") needs neither libcurl, OpenSSL nor libjvm; test"
  (cd "$dir" && ctest --output-on-failure --timeout 300 -R '^java_')
}

# The sanitizers find the same faults in code built without the full optimizer, and instrumented
# optimization costs four to five times the compile time; line tables are all their reports need.
# AddressSanitizer runs the suites fast enough unoptimized; ThreadSanitizer needs -O1 for that.
asan_build=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1)
tsan_build=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")

# Where phones run: the build without libcurl cross-compiled for aarch64 with Debian's cross
# toolchain (cmake/toolchains/aarch64-linux-gnu.cmake), its suites run under qemu: runtime,
# records and serialization, endpoint, the session with the host transport, the tracker, the C
# interface and a C host. The tests that start an HTTPS server (no OpenSSL for the target) or a
# Python host are not built there. MinSizeRel, as shipped, but without link-time optimisation:
# the test programs would each be linked by LTO. No debug information: the quickest compile.
arm64_targets=(test_runtime test_util test_model test_endpoint test_platform test_tracker test_cabi
  cabi_host_transport)
run_arm64() {
  local dir="build/arm64"
  echo "=== arm64: configure and build (aarch64, MinSizeRel without LTO)"
  cmake -S . -B "$dir" --toolchain "$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DZOL_SIZE_IPO=OFF -DZOL_WITH_CURL=OFF \
    -DZOL_BUILD_EXAMPLES=OFF -DZOL_BUILD_JAVA=OFF -DZOL_EXPORT_CXX_API=OFF \
    -DZOL_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build "$dir" -j "$jobs" --target "${arm64_targets[@]}"
  local library header needed
  library="$(find "$dir/src" -maxdepth 1 -name 'libzolsolutions.so.*.*' | head -n 1)"
  header="$(readelf -h "$library")"
  needed="$(readelf -d "$library" | grep NEEDED || true)"
  if ! grep -Eq 'Machine: +AArch64' <<<"$header" || grep -Eq 'libcurl|libssl|libcrypto' <<<"$needed"; then
    echo "$header" "$needed" >&2
    echo "=== arm64: FAILED: $library is not an AArch64 library free of libcurl and OpenSSL" >&2
    return 1
  fi
  echo "=== arm64: $(basename "$library") is AArch64 and needs neither libcurl nor OpenSSL"
  echo "=== arm64: test (under qemu)"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

started=$SECONDS
for config in $configs; do
  echo "=== $config: starts at $((SECONDS - started)) s"
  case "$config" in
    demo) run_demo ;;
    docs) run_docs ;;
    # At -O3, where gcc reports warnings it does not at -O2; the benchmarks are built too.
    plain) run_suite plain all -DCMAKE_BUILD_TYPE=Release -DZOL_BUILD_BENCHMARKS=ON ;;
    phone) run_phone ;;
    jvm) run_jvm ;;
    asan)
      ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_suite asan library -DZOL_SANITIZE=address "${asan_build[@]}" ;;
    tsan)
      TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp" \
        run_suite tsan library -DZOL_SANITIZE=thread "${tsan_build[@]}" ;;
    fuzz) bash scripts/fuzz.sh "${ZOL_FUZZ_SECONDS:-5}" ;;
    consumer) bash scripts/consumer-test.sh ;;
    arm64) run_arm64 ;;
    *) echo "unknown configuration: $config" >&2; exit 2 ;;
  esac
done
echo "=== all configurations passed in $((SECONDS - started)) s: $configs"
