#!/usr/bin/env bash
# The benchmarks, from a fresh Debian 12 machine: installs what is missing, builds them in
# Release in build/bench, runs them, and prints, last, one `NAME VALUE UNIT` line per figure so
# that runs can be compared, the headline figures last. Not part of the test suite. About ten
# minutes on 2 cores, most of it building.
#   ZOL_JOBS=N               parallel build jobs (default: nproc)
#   ZOL_BENCH_DIR=DIR        build directory (default: build/bench)
#   ZOL_BENCH_REPETITIONS=N  repetitions of each timed benchmark; medians are reported (default 5)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

dir="${ZOL_BENCH_DIR:-build/bench}"
results="$dir/results"
jobs="${ZOL_JOBS:-$(nproc)}"
repetitions="${ZOL_BENCH_REPETITIONS:-5}"

echo "=== bench: configure and build"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZOL_BUILD_BENCHMARKS=ON -DZOL_BUILD_TESTS=OFF \
  >/dev/null
cmake --build "$dir" -j "$jobs" --target zol_bench_render zol_bench_send zol_bench_queue \
  zol_bench_toggle_document zol_bench_hostile zol_bench_cpu zol_bench_idle zol_bench_host
mkdir -p "$results"
rm -f "$results"/*

# Repetitions in random order, so that a change in the machine's load falls on both sides of a
# ratio alike; the medians go into the figures.
timed=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true)

echo "=== bench: rendering"
"$dir/bench/zol_bench_render" "${timed[@]}" --benchmark_min_time=0.2 \
  --benchmark_out="$results/render.json" --benchmark_out_format=json
echo "=== bench: sending over loopback HTTPS, one tracker against a raw libcurl loop"
"$dir/bench/zol_bench_send" "${timed[@]}" --benchmark_min_time=0.3 \
  --benchmark_filter='BM_SendOneTracker|BM_SendRawCurl' \
  --benchmark_out="$results/send.json" --benchmark_out_format=json
# Its own process: the hundred connections it leaves open would otherwise weigh on the pair above.
echo "=== bench: sending over loopback HTTPS, 100 trackers at once"
"$dir/bench/zol_bench_send" "${timed[@]}" --benchmark_min_time=0.3 \
  --benchmark_filter='BM_SendHundredTrackers' \
  --benchmark_out="$results/parallel.json" --benchmark_out_format=json
echo "=== bench: CPU and time per event, one tracker against a raw libcurl loop, server in its own process"
"$dir/bench/zol_bench_cpu" | tee "$results/cpu.txt"
echo "=== bench: the same with client and server on one CPU (steadier from run to run)"
"$dir/bench/zol_bench_cpu" --one-cpu | tee "$results/cpu-one.txt"
echo "=== bench: the same on one CPU with the URL session alone in the tracker's place (its share of the gap)"
"$dir/bench/zol_bench_cpu" --one-cpu --via-session | tee "$results/cpu-session.txt"
echo "=== bench: the same with each of the session's bodies rendered afresh (rendering's share)"
"$dir/bench/zol_bench_cpu" --one-cpu --via-session --render-each \
  | tee "$results/cpu-session-rendering.txt"
echo "=== bench: a host transport that answers at once: CPU per event against rendering alone, and how long a paced caller is held"
"$dir/bench/zol_bench_host" | tee "$results/host.txt"
echo "=== bench: wakeups of the idle session thread (15 s)"
"$dir/bench/zol_bench_idle" | tee "$results/idle.txt"
echo "=== bench: 100,000 queued events (own processes, for their peak RSS)"
"$dir/bench/zol_bench_queue" | tee "$results/queue.txt"
"$dir/bench/zol_bench_queue" --shared-record | tee "$results/queue-library.txt"

echo "=== bench: hostile switch documents (reading) and a hostile document database (own processes)"
"$dir/bench/zol_bench_toggle_document" | tee "$results/toggle-document.txt"
"$dir/bench/zol_bench_hostile" | tee "$results/hostile.txt"

echo "=== bench: footprint of libzolsolutions.so (MinSizeRel, with and without libcurl, and for aarch64) and the native payload"
bash scripts/footprint.sh | tee "$results/footprint.txt"

status=0
python3 bench/figures.py "$results" >"$results/figures.txt" || status=$?
echo "=== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "=== figures"
cat "$results/figures.txt"
exit "$status"
