// What one delivered event costs the client, against the least a client can do: events sent
// one after another through one tracker, and the same body posted by a bare libcurl loop on one
// reused connection, in repetitions of one run whose events the two sides send in turns, a
// chunk at a time. The HTTPS server runs in a process of
// its own, so that the CPU time read with getrusage is the client's alone (its session thread
// included). Prints each repetition, then `NAME VALUE UNIT` lines, the two ratios last:
// `send_ratio_vs_raw_curl` (tracker throughput over raw throughput) and `cpu_ratio_vs_raw_curl`
// (tracker CPU per event over raw CPU per event), both medians of the per-repetition ratios.
//
//   zol_bench_cpu [--events N] [--repetitions R]     defaults: 1000 events, 11 repetitions
//   zol_bench_cpu --only tracker|raw [...]           one side alone, for a profiler; no ratios
//   zol_bench_cpu --one-cpu [...]                    client and server on one CPU; every
//                                                    figure's name ends in _one_cpu
//   zol_bench_cpu --via-session [...]                the tracker's side replaced by the same
//                                                    body posted through the URL session alone
//                                                    (SessionChain.hpp): how much of the gap is
//                                                    the session's, how much the layers above
//                                                    it. Figures: session_*, session_*_ratio_*
//                                                    and raw_curl_beside_session_*
//   zol_bench_cpu --via-session --render-each [...]  the same with each body rendered afresh
//                                                    from the record, as the tracker does:
//                                                    rendering's share. Figures named
//                                                    session_rendering_* instead of session_*
//
// Left to the scheduler, client and server are placed anew now and then, and on a 2-core VM the
// ratios of whole runs spread widely (1.1 to 1.4 for CPU); on one CPU they hold to about 0.01,
// which makes --one-cpu the figure to compare changes by. It weighs a larger working set a
// little more, since the server's work evicts the client's from the caches in between.
#include <curl/curl.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "BenchRecords.hpp"
#include "RawCurlPoster.hpp"
#include "SessionChain.hpp"
#include "StandInProcess.hpp"
#include "TrackerBatch.hpp"
#include "httpApi/endpoint/ZolServiceUrls.hpp"
#include "visiblePublic/ZolTrackerState.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace {

using namespace zolsolutions;
using Clock = std::chrono::steady_clock;

enum class Sides { Both, TrackerOnly, RawOnly };

struct Settings {
    std::size_t events = 1000;
    std::size_t repetitions = 11;
    Sides sides = Sides::Both;
    bool oneCpu = false;
    bool viaSession = false;
    bool renderEach = false;
};

// The process, and the server forked from it later, on the first CPU it may use.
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

/// Wall time and CPU time (user and system, every thread of the process) of one timed stretch.
struct Cost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

double cpuSecondsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <typename Work>
Cost measure(Work&& work) {
    const double cpuBefore = cpuSecondsSoFar();
    const auto wallBefore = Clock::now();
    work();
    const std::chrono::duration<double> wall = Clock::now() - wallBefore;
    return Cost{wall.count(), cpuSecondsSoFar() - cpuBefore};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Enough turns that neither side is ever long the one that ran last.
constexpr std::size_t kChunksPerRepetition = 10;

std::size_t chunksOf(const Settings& settings) {
    return std::min<std::size_t>(kChunksPerRepetition, settings.events);
}

Settings parse(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--one-cpu") {
            settings.oneCpu = true;
            continue;
        }
        if (flag == "--via-session") {
            settings.viaSession = true;
            continue;
        }
        if (flag == "--render-each") {
            settings.renderEach = true;
            continue;
        }
        if (i + 1 >= argc) {
            throw std::invalid_argument("missing value after " + std::string(flag));
        }
        if (flag == "--only") {
            const std::string_view side = argv[++i];
            if (side != "tracker" && side != "raw") {
                throw std::invalid_argument("--only takes tracker or raw");
            }
            settings.sides = side == "tracker" ? Sides::TrackerOnly : Sides::RawOnly;
            continue;
        }
        const auto value = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
        if (value == 0) {
            throw std::invalid_argument("not a positive number after " + std::string(flag));
        }
        if (flag == "--events") {
            settings.events = value;
        } else if (flag == "--repetitions") {
            settings.repetitions = value;
        } else {
            throw std::invalid_argument("unknown option " + std::string(flag));
        }
    }
    if (settings.renderEach && !settings.viaSession) {
        throw std::invalid_argument("--render-each goes with --via-session");
    }
    return settings;
}

/// All `records` sent on `tracker` as fast as it takes them, and waited for: the tracker's lock
/// makes them go one after another, each on the connection the one before used.
void sendThroughTracker(ZolTracker& tracker,
                        const std::vector<std::shared_ptr<const ZolPropertiesBase>>& records) {
    const zolbench::CompletionCountdown countdown(records.size());
    for (const auto& record : records) {
        tracker.sendEvent(zolbench::kUploadEvent, record, countdown.handler());
    }
    if (!countdown.wait(zolbench::kBatchTimeout) || countdown.failures() != 0) {
        throw std::runtime_error("the tracker's events did not all complete without an error");
    }
}

int run(const Settings& settings) {
    if (settings.oneCpu) {
        keepToOneCpu();
    }
    // Forked before any thread of this process exists.
    zolbench::StandInProcess server;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    platform::configureSharedSession({server.connectToRules(), server.caFile(), {}});
    std::atomic<std::size_t> failures{0};
    setFailureReporter([&failures](std::string_view report) {
        ++failures;
        std::fprintf(stderr, "(reported) %.*s\n", static_cast<int>(report.size()), report.data());
    });

    ZolTracker tracker = zolbench::benchTracker();
    const std::string body = zolbench::uploadEnvelope().toJson();
    // The session's bodies: the tracker's one rendered once, or each rendered afresh from a
    // record made beforehand.
    const std::shared_ptr<const ZolPropertiesBase> sessionRecord = zolbench::uploadAnswer();
    const std::function<std::string()> makeBody = [&]() -> std::string {
        if (!settings.renderEach) {
            return body;
        }
        return ZolTrackEvent::renderJson(zolbench::kSessionId, zolbench::kPersonId,
                                         zolbench::kUploadEvent, eventType(zolbench::kUploadEvent),
                                         sessionRecord);
    };
    const std::string trackUrl = std::string(kAnalyticsBaseUrl) + "track";
    const std::string authorization(detail::ZolTrackerState::kAnalyticsAuthHeader);
    zolbench::RawCurlPoster poster(
        trackUrl, {"Content-Type: application/json", "Authorization: " + authorization},
        server.connectToRules(), server.caFile());
    // The switch read and cached, both connections open, before anything is timed. The records
    // are the host's to build: they are made before the clock starts.
    std::vector<std::shared_ptr<const ZolPropertiesBase>> records(settings.events);
    for (auto& record : records) {
        record = zolbench::uploadAnswer();
    }
    sendThroughTracker(tracker, {records.front()});
    poster.post(body);

    const char* side = !settings.viaSession  ? "tracker"
                       : settings.renderEach ? "session_rendering"
                                             : "session";
    std::vector<double> trackerWall, rawWall, trackerCpu, rawCpu, sendRatios, cpuRatios;
    const auto perEvent = [&](double seconds) {
        return seconds * 1e6 /
               static_cast<double>(settings.events / chunksOf(settings) * chunksOf(settings));
    };
    // Each repetition sends its events in chunks, the two sides taking turns chunk by chunk, so
    // that each side always runs right after the other. Run side by side in whole repetitions,
    // the side that ran second was up to half again as fast on a 2-core VM (the scheduler had
    // placed client and server anew), which swung every ratio by its order.
    const std::size_t chunks = chunksOf(settings);
    const std::vector<std::shared_ptr<const ZolPropertiesBase>> chunkRecords(
        records.begin(), records.begin() + static_cast<std::ptrdiff_t>(settings.events / chunks));
    for (std::size_t repetition = 0; repetition < settings.repetitions; ++repetition) {
        Cost viaTracker;
        Cost viaRawCurl;
        const auto add = [](Cost& total, const Cost& part) {
            total.wallSeconds += part.wallSeconds;
            total.cpuSeconds += part.cpuSeconds;
        };
        const auto timeTracker = [&] {
            if (settings.sides != Sides::RawOnly) {
                add(viaTracker, measure([&] {
                        if (settings.viaSession) {
                            zolbench::postThroughSession(trackUrl, authorization, makeBody,
                                                         chunkRecords.size());
                        } else {
                            sendThroughTracker(tracker, chunkRecords);
                        }
                    }));
            }
        };
        const auto timeRawCurl = [&] {
            if (settings.sides == Sides::TrackerOnly) {
                return;
            }
            add(viaRawCurl, measure([&] {
                    for (std::size_t i = 0; i < chunkRecords.size(); ++i) {
                        poster.post(body);
                    }
                }));
        };
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            if ((repetition + chunk) % 2 == 0) {
                timeTracker();
                timeRawCurl();
            } else {
                timeRawCurl();
                timeTracker();
            }
        }
        trackerWall.push_back(perEvent(viaTracker.wallSeconds));
        rawWall.push_back(perEvent(viaRawCurl.wallSeconds));
        trackerCpu.push_back(perEvent(viaTracker.cpuSeconds));
        rawCpu.push_back(perEvent(viaRawCurl.cpuSeconds));
        sendRatios.push_back(viaRawCurl.wallSeconds / viaTracker.wallSeconds);
        cpuRatios.push_back(viaTracker.cpuSeconds / viaRawCurl.cpuSeconds);
        std::printf(
            "repetition %zu: %s %.1f us wall %.1f us cpu, raw curl %.1f us wall %.1f us cpu "
            "per event\n",
            repetition, side, trackerWall.back(), trackerCpu.back(), rawWall.back(), rawCpu.back());
    }

    const std::size_t timedSides = settings.sides == Sides::Both ? 2 : 1;
    const std::size_t expected = timedSides * settings.repetitions *
                                     (settings.events / chunksOf(settings)) * chunksOf(settings) +
                                 2;
    const std::size_t arrived = server.stopAndCountTrackRequests();
    if (arrived != expected || failures != 0) {
        std::fprintf(stderr,
                     "the server received %zu track requests instead of %zu (%zu failures)\n",
                     arrived, expected, failures.load());
        return 1;
    }
    const char* suffix = settings.oneCpu ? "_one_cpu" : "";
    // The raw loop's figures of a --via-session run are named apart from those of a tracker run,
    // so that the two runs' lines can be collected side by side.
    const std::string raw =
        settings.viaSession ? std::string("raw_curl_beside_") + side : "raw_curl";
    std::printf("%s_send_us_per_event%s %.1f us\n", side, suffix, median(trackerWall));
    std::printf("%s_send_us_per_event%s %.1f us\n", raw.c_str(), suffix, median(rawWall));
    std::printf("%s_cpu_us_per_event%s %.1f us\n", side, suffix, median(trackerCpu));
    std::printf("%s_cpu_us_per_event%s %.1f us\n", raw.c_str(), suffix, median(rawCpu));
    if (settings.sides != Sides::Both) {
        return 0;
    }
    const std::string prefix = settings.viaSession ? std::string(side) + "_" : "";
    std::printf("%ssend_ratio_vs_raw_curl%s %.3f ratio\n", prefix.c_str(), suffix,
                median(sendRatios));
    std::printf("%scpu_ratio_vs_raw_curl%s %.3f ratio\n", prefix.c_str(), suffix,
                median(cpuRatios));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zol_bench_cpu: %s\n", failure.what());
        return 1;
    }
}
