// How often the URL session's thread wakes while nothing is in flight: one event is delivered to
// an HTTPS server in a process of its own, then the thread's context switches (voluntary and
// involuntary, from /proc) are counted over a window of idleness and scaled to a minute. The
// connection the event went over stays in the session's cache, and the server may close it
// meanwhile, as real servers do. Prints `idle_wakeups_per_min V count`.
//
//   zol_bench_idle [--seconds S]     default: a window of 15 seconds
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "BenchRecords.hpp"
#include "StandInProcess.hpp"
#include "ThreadSwitches.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace {

using namespace zolsolutions;

// The name the session gives its thread.
constexpr std::string_view kSessionThread = "zol-session";
// Lets the session thread finish the turn that delivered the event and go to sleep.
constexpr auto kSettle = std::chrono::milliseconds(200);

int run(long seconds) {
    zolbench::StandInProcess server;  // forked before any thread of this process exists
    curl_global_init(CURL_GLOBAL_DEFAULT);
    platform::configureSharedSession({server.connectToRules(), server.caFile(), {}});
    setFailureReporter([](std::string_view report) {
        std::fprintf(stderr, "(reported) %.*s\n", static_cast<int>(report.size()), report.data());
    });

    ZolTracker tracker = zolbench::benchTracker();
    std::promise<std::exception_ptr> done;
    tracker.sendEvent(zolbench::kUploadEvent, zolbench::uploadAnswer(),
                      [&done](std::exception_ptr error) { done.set_value(error); });
    if (done.get_future().get() != nullptr) {
        throw std::runtime_error("the event completed with an error");
    }
    std::this_thread::sleep_for(kSettle);

    const auto tid = zolbench::threadNamed(kSessionThread);
    if (!tid) {
        throw std::runtime_error("no thread named " + std::string(kSessionThread));
    }
    const auto before = zolbench::contextSwitches(*tid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto after = zolbench::contextSwitches(*tid);
    if (!before || !after) {
        throw std::runtime_error("the session thread's context switches cannot be read");
    }
    if (server.stopAndCountTrackRequests() != 1) {
        throw std::runtime_error("the event did not reach the server");
    }
    const double perMinute =
        static_cast<double>(*after - *before) * 60.0 / static_cast<double>(seconds);
    std::printf("idle_window_s %ld s\n", seconds);
    std::printf("idle_wakeups_per_min %.1f count\n", perMinute);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        long seconds = 15;
        if (argc == 3 && std::string_view(argv[1]) == "--seconds") {
            seconds = std::strtol(argv[2], nullptr, 10);
        } else if (argc != 1) {
            throw std::invalid_argument("usage: zol_bench_idle [--seconds S]");
        }
        if (seconds <= 0) {
            throw std::invalid_argument("the window must be at least one second");
        }
        return run(seconds);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zol_bench_idle: %s\n", failure.what());
        return 1;
    }
}
