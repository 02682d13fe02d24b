#!/usr/bin/env python3
"""Turns the benchmark results in a directory into the figures that scripts/bench.sh prints.

Reads render.json, send.json and parallel.json (Google Benchmark JSON, with repetitions: the
medians are used) and the `NAME VALUE UNIT` lines of the programs that measure in processes of
their own (queue, CPU per event, idle wakeups, footprint, hostile documents, the host
transport). Prints the target checks and the guards' verdicts (PASS or FAIL) first, then one
`NAME VALUE UNIT` line per figure, the guards' verdicts among them as 1 or 0, the headline
figures last and always in the same order. Exits 1 when a benchmark failed.
"""
import json
import pathlib
import re
import sys

# Printed last, in this order, so that runs compare line by line.
HEADLINE = ("render_track_ns", "render_ratio_vs_literal", "send_ratio_vs_raw_curl",
            "cpu_ratio_vs_raw_curl", "queue_100k_peak_rss_mib", "idle_wakeups_per_min",
            "lib_size_stripped_kib", "lib_size_gzip_kib", "lib_size_nocurl_stripped_kib",
            "lib_size_nocurl_gzip_kib", "lib_size_arm64_stripped_kib", "lib_size_arm64_gzip_kib",
            "native_payload_curl_kib", "native_payload_host_kib",
            "host_transport_cpu_us_per_event", "host_transport_ratio_vs_render",
            "caller_held_us_p50", "caller_held_us_p99")
# Lines of the programs that run on their own; their figures are taken as they are printed.
OWN_PROCESS_RESULTS = ("cpu.txt", "cpu-one.txt", "cpu-session.txt", "cpu-session-rendering.txt",
                       "idle.txt", "footprint.txt", "toggle-document.txt", "hostile.txt",
                       "host.txt")
# Against the bare libcurl loop on one CPU the library is held to guards, not goals: the rest of
# the gap is the price of the layers every host call goes through.
GUARDS = (("cpu_ratio_vs_raw_curl_one_cpu", "guard_cpu_ratio_one_cpu_ok", "<= 1.20",
           lambda v: v <= 1.20),
          ("send_ratio_vs_raw_curl_one_cpu", "guard_send_ratio_one_cpu_ok", ">= 0.88",
           lambda v: v >= 0.88))
EVENTS_PER_BATCH = 200  # kEventsPerBatch in SendBenchmark.cpp
NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    """Run name -> its median aggregate; run name -> its single runs; names of failed runs."""
    found, single, failed = {}, {}, set()
    if not path.exists():
        failed.add(f"{path.name} (no results)")
        return found, single, failed
    data = json.loads(path.read_text())
    for run in data["benchmarks"]:
        if run.get("error_occurred"):
            failed.add(run["run_name"])
        elif run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                found[run["run_name"]] = run
        else:
            single.setdefault(run["run_name"], []).append(run)
    return found, single, failed


def real_ns(run):
    return run["real_time"] * NANOSECONDS[run["time_unit"]]


def figure_lines(path):
    """The `NAME VALUE UNIT` lines of a program's output; its other lines are left out."""
    lines = {}
    for line in path.read_text().splitlines():
        parts = line.split()
        if len(parts) != 3 or not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", parts[0]):
            continue
        try:
            lines[parts[0]] = (float(parts[1]), parts[2])
        except ValueError:
            continue
    return lines


def main(directory):
    results = pathlib.Path(directory)
    figures, checks, failures = [], [], []

    def add(name, value, unit, digits):
        figures.append((name, f"{value:.{digits}f}", unit))

    def check(text, met):
        checks.append(f"target {text}: {'met' if met else 'MISSED'}")

    render, _, failed = load(results / "render.json")
    failures += failed
    ours, literal = render.get("BM_RenderTrack"), render.get("BM_RenderTrackLiteral")
    if ours and literal:
        ratio = real_ns(literal) / real_ns(ours)
        add("render_track_ns", real_ns(ours), "ns", 0)
        add("render_ratio_vs_literal", ratio, "x", 2)
        check(f"render_track_ns <= 1000 ({real_ns(ours):.0f})", real_ns(ours) <= 1000)
        check(f"render_ratio_vs_literal >= 3 ({ratio:.2f})", ratio >= 3)

    send, send_runs, failed = load(results / "send.json")
    failures += failed
    tracker = send.get("BM_SendOneTracker/real_time")
    raw = send.get("BM_SendRawCurl/real_time")
    if tracker and raw:
        ratio = tracker["items_per_second"] / raw["items_per_second"]
        add("send_loopback_per_s", tracker["items_per_second"], "events/s", 0)
        # Server and client share this process here; the headline ratio comes from zol_bench_cpu.
        add("send_ratio_in_process", ratio, "x", 2)

    runs = send_runs.get("BM_SendOneTracker/real_time", [])
    if runs:
        # The stand-in closes a connection after 1000 requests: beyond one new connection per
        # 1000 requests (and the one open at the start) keep-alive did not hold.
        requests = sum(run["iterations"] for run in runs) * EVENTS_PER_BATCH
        connections = sum(run["connections"] for run in runs)
        check(f"one tracker keeps its connection alive ({connections:.0f} connections for "
              f"{requests} requests)", connections <= requests / 1000 + 2 * len(runs))

    parallel_runs, _, failed = load(results / "parallel.json")
    failures += failed
    parallel = parallel_runs.get("BM_SendHundredTrackers/real_time")

    queue = {}
    for name in ("queue.txt", "queue-library.txt"):
        if (results / name).exists():
            queue.update(figure_lines(results / name))
    for name, digits in (("queue_100k_s", 3), ("queue_100k_peak_rss_mib", 1),
                         ("queue_100k_bytes_per_event", 0),
                         ("queue_100k_library_bytes_per_event", 0),
                         ("queue_100k_threads_added", 0)):
        if name in queue:
            add(name, queue[name][0], queue[name][1], digits)
    for name in ("queue_100k_bytes_per_event", "queue_100k_library_bytes_per_event"):
        if name in queue:
            check(f"{name} < 1024 ({queue[name][0]:.0f})", queue[name][0] < 1024)
    if "queue_100k_threads_added" in queue:
        added = queue["queue_100k_threads_added"][0]
        check(f"queue_100k_threads_added == 0 ({added:.0f})", added == 0)

    if parallel:
        add("trackers_100_parallel_per_s", parallel["items_per_second"], "events/s", 0)

    own = {}
    for name in OWN_PROCESS_RESULTS:
        if (results / name).exists():
            own.update(figure_lines(results / name))
        else:
            failures.append(f"{name} (no results)")
    for name, (value, unit) in own.items():
        figures.append((name, f"{value:g}" if unit != "ratio" else f"{value:.2f}", unit))
    for name, bound, met in (
            ("idle_wakeups_per_min", "== 0", lambda v: v == 0),
            ("lib_size_stripped_kib", "<= 256", lambda v: v <= 256),
            ("lib_size_gzip_kib", "<= 96", lambda v: v <= 96),
            ("lib_size_nocurl_stripped_kib", "<= 192", lambda v: v <= 192),
            ("lib_size_nocurl_gzip_kib", "<= 80", lambda v: v <= 80),
            ("lib_size_arm64_stripped_kib", "<= 192", lambda v: v <= 192),
            ("lib_size_arm64_gzip_kib", "<= 80", lambda v: v <= 80),
            ("host_transport_ratio_vs_render", "<= 4", lambda v: v <= 4),
            ("caller_held_us_p99", "<= 10", lambda v: v <= 10)):
        if name in own:
            check(f"{name} {bound} ({own[name][0]:g})", met(own[name][0]))
    for name, verdict, bound, met in GUARDS:
        if name in own:
            held = met(own[name][0])
            checks.append(f"guard {name} {bound} ({own[name][0]:g}): {'PASS' if held else 'FAIL'}")
            figures.append((verdict, "1" if held else "0", "bool"))
        else:
            failures.append(f"{verdict} ({name} not measured)")

    headline = {name: (value, unit) for name, value, unit in figures if name in HEADLINE}
    figures = [figure for figure in figures if figure[0] not in HEADLINE]
    for name in HEADLINE:
        if name not in headline:
            failures.append(f"{name} (not measured)")
        else:
            figures.append((name, *headline[name]))

    for name in failures:
        print(f"benchmark failed: {name}")
    for line in checks:
        print(line)
    for name, value, unit in figures:
        print(name, value, unit)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
