// Events through a host transport that answers at once, inside the host function, on the
// session's thread: no network, so what is left is the library's own cost. Prints `NAME VALUE
// UNIT` lines.
//
// CPU: the whole process's CPU time per event (switch answered once, then cached; every track
// answered 200 "OK"), events sent in windows whose completions are awaited, against the CPU time
// of rendering the same body alone, the two measured in turns within each repetition so that a
// change of the machine's load falls on both; the ratio is the median of the repetitions'.
//
// Caller: how long sendEvent keeps the calling thread when a host thread issues one event every
// 50 us (spinning until its slot), each call timed with steady_clock; percentiles per
// repetition, medians of those reported, and the worst call of all. Apart from those, the calls
// that found the tracker idle (every earlier event completed): only they render and post their
// event on the calling thread; a call behind an event still in flight only joins the queue.
//
//   zol_bench_host [--events N] [--repetitions R] [--paced-events N] [--only cpu|caller]
//     defaults: 100,000 events per repetition, 7 repetitions, 4,000 paced events per repetition
//   zol_bench_host --one-cpu [...]   the process kept to one CPU
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "BenchRecords.hpp"
#include "TrackerBatch.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace {

using namespace zolsolutions;
using Clock = std::chrono::steady_clock;

struct Settings {
    std::size_t events = 100'000;
    std::size_t repetitions = 7;
    std::size_t pacedEvents = 4'000;
    bool cpu = true;
    bool caller = true;
    bool oneCpu = false;
};

// Large enough that waiting for a window costs nothing per event, small enough that what the
// queued events hold stays in the caches.
constexpr std::size_t kWindow = 1000;
constexpr auto kPace = std::chrono::microseconds(50);

platform::HostResponse answer(std::string body) {
    platform::HostResponse response;
    response.statusCode = 200;
    response.body = std::move(body);
    return response;
}

platform::HostResponse switchOn() {
    return answer(
        R"({"name":"projects/zol-solutions/databases/(default)/documents/feature_toggle/)"
        R"(analytics_handler","fields":{"enabled":{"booleanValue":true}},)"
        R"("createTime":"2024-01-01T00:00:00.000000Z","updateTime":"2024-01-01T00:00:00.000000Z"})");
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Work>
double cpuSecondsOf(Work&& work) {
    const double before = processCpuSeconds();
    work();
    return processCpuSeconds() - before;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void keepToOneCpu() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        throw std::runtime_error("cannot read the CPUs this process may use");
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            if (sched_setaffinity(0, sizeof one, &one) != 0) {
                throw std::runtime_error("cannot keep this process to one CPU");
            }
            return;
        }
    }
}

Settings parse(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--one-cpu") {
            settings.oneCpu = true;
            continue;
        }
        if (i + 1 >= argc) {
            throw std::invalid_argument("missing value after " + std::string(flag));
        }
        const std::string_view value = argv[++i];
        if (flag == "--only") {
            if (value != "cpu" && value != "caller") {
                throw std::invalid_argument("--only takes cpu or caller");
            }
            settings.cpu = value == "cpu";
            settings.caller = value == "caller";
            continue;
        }
        const auto number = static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10));
        if (number == 0) {
            throw std::invalid_argument("not a positive number after " + std::string(flag));
        }
        if (flag == "--events") {
            settings.events = number;
        } else if (flag == "--repetitions") {
            settings.repetitions = number;
        } else if (flag == "--paced-events") {
            settings.pacedEvents = number;
        } else {
            throw std::invalid_argument("unknown option " + std::string(flag));
        }
    }
    return settings;
}

void awaitAll(const zolbench::CompletionCountdown& countdown) {
    if (!countdown.wait(zolbench::kBatchTimeout) || countdown.failures() != 0) {
        throw std::runtime_error("the events did not all complete without an error");
    }
}

// The record is the host's to build, once here: the figure is what the library costs.
void sendWindows(ZolTracker& tracker, const std::shared_ptr<const ZolPropertiesBase>& record,
                 std::size_t events) {
    for (std::size_t sent = 0; sent < events; sent += kWindow) {
        const std::size_t window = std::min(kWindow, events - sent);
        const zolbench::CompletionCountdown countdown(window);
        for (std::size_t i = 0; i < window; ++i) {
            tracker.sendEvent(zolbench::kUploadEvent, record, countdown.handler());
        }
        awaitAll(countdown);
    }
}

void measureCpu(const Settings& settings, ZolTracker& tracker, const char* suffix) {
    const auto record = zolbench::uploadAnswer();
    const ZolTrackEvent envelope = zolbench::uploadEnvelope(record);
    std::vector<double> viaHost, rendering, ratios;
    // Halves in turns, so that neither side is always the one that ran after the other.
    const std::size_t half = settings.events / 2;
    for (std::size_t repetition = 0; repetition < settings.repetitions; ++repetition) {
        double hostSeconds = 0;
        double renderSeconds = 0;
        for (std::size_t turn = 0; turn < 2; ++turn) {
            const auto timeHost = [&] {
                hostSeconds += cpuSecondsOf([&] { sendWindows(tracker, record, half); });
            };
            const auto timeRender = [&] {
                renderSeconds += cpuSecondsOf([&] {
                    for (std::size_t i = 0; i < half; ++i) {
                        std::string body = envelope.toJson();
                        asm volatile("" : : "r"(body.data()) : "memory");
                    }
                });
            };
            if ((repetition + turn) % 2 == 0) {
                timeHost();
                timeRender();
            } else {
                timeRender();
                timeHost();
            }
        }
        const double events = static_cast<double>(2 * half);
        viaHost.push_back(hostSeconds * 1e6 / events);
        rendering.push_back(renderSeconds * 1e6 / events);
        ratios.push_back(hostSeconds / renderSeconds);
        std::printf("repetition %zu: host transport %.2f us cpu, rendering %.3f us cpu per event\n",
                    repetition, viaHost.back(), rendering.back());
    }
    std::printf("host_transport_render_cpu_us_per_event%s %.3f us\n", suffix, median(rendering));
    std::printf("host_transport_cpu_us_per_event%s %.2f us\n", suffix, median(viaHost));
    std::printf("host_transport_ratio_vs_render%s %.2f x\n", suffix, median(ratios));
}

void measureCaller(const Settings& settings, ZolTracker& tracker, const char* suffix) {
    const auto record = zolbench::uploadAnswer();
    std::vector<double> p50s, p99s, idleP50s, idleP99s;
    double worst = 0;
    for (std::size_t repetition = 0; repetition < settings.repetitions; ++repetition) {
        std::vector<double> held(settings.pacedEvents);
        // The calls that found every earlier event completed, so that the call itself rendered
        // and posted its event: those that waited only joined the tracker's queue.
        std::vector<double> heldIdle;
        heldIdle.reserve(settings.pacedEvents);
        const zolbench::CompletionCountdown countdown(settings.pacedEvents);
        std::atomic<std::size_t> completed{0};
        auto slot = Clock::now();
        for (std::size_t i = 0; i < settings.pacedEvents; ++i) {
            slot += kPace;
            while (Clock::now() < slot) {
            }
            const bool idle = completed.load(std::memory_order_acquire) == i;
            const auto start = Clock::now();
            tracker.sendEvent(zolbench::kUploadEvent, record,
                              [&completed, done = countdown.handler()](std::exception_ptr error) {
                                  done(std::move(error));
                                  completed.fetch_add(1, std::memory_order_release);
                              });
            held[i] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (idle) {
                heldIdle.push_back(held[i]);
            }
        }
        awaitAll(countdown);
        // The last handler may still be on its way out when the countdown reaches zero.
        while (completed.load(std::memory_order_acquire) != settings.pacedEvents) {
        }
        p50s.push_back(percentile(held, 0.50));
        p99s.push_back(percentile(held, 0.99));
        const double most = *std::max_element(held.begin(), held.end());
        worst = std::max(worst, most);
        if (!heldIdle.empty()) {
            idleP50s.push_back(percentile(heldIdle, 0.50));
            idleP99s.push_back(percentile(heldIdle, 0.99));
        }
        std::printf(
            "repetition %zu: caller held p50 %.1f us, p99 %.1f us, worst %.1f us; %zu calls "
            "found the tracker idle: p50 %.1f us, p99 %.1f us\n",
            repetition, p50s.back(), p99s.back(), most, heldIdle.size(),
            heldIdle.empty() ? 0.0 : idleP50s.back(), heldIdle.empty() ? 0.0 : idleP99s.back());
    }
    if (!idleP50s.empty()) {
        std::printf("caller_held_idle_us_p50%s %.1f us\n", suffix, median(idleP50s));
        std::printf("caller_held_idle_us_p99%s %.1f us\n", suffix, median(idleP99s));
    }
    std::printf("caller_held_us_worst%s %.1f us\n", suffix, worst);
    std::printf("caller_held_us_p50%s %.1f us\n", suffix, median(p50s));
    std::printf("caller_held_us_p99%s %.1f us\n", suffix, median(p99s));
}

int run(const Settings& settings) {
    if (settings.oneCpu) {
        keepToOneCpu();
    }
    platform::SessionConfiguration configuration;
    configuration.hostTransport = [](platform::HostRequest request, platform::HostReply reply) {
        reply(request.method == "GET" ? switchOn() : answer("OK"));
    };
    platform::configureSharedSession(std::move(configuration));
    ZolTracker tracker = zolbench::benchTracker();
    // The switch read and cached, the session's thread started, before anything is timed.
    sendWindows(tracker, zolbench::uploadAnswer(), 1);
    const char* suffix = settings.oneCpu ? "_one_cpu" : "";
    if (settings.cpu) {
        measureCpu(settings, tracker, suffix);
    }
    if (settings.caller) {
        measureCaller(settings, tracker, suffix);
    }
    platform::configureSharedSession({});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zol_bench_host: %s\n", failure.what());
        return 1;
    }
}
