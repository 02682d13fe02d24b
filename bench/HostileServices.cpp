// What a hostile document database costs a host: one event against a server that answers its
// switch document with 256 MiB (peak resident size of the client), and one crash report against
// a server that drips its answer a byte at a time (how long until the operation completes, with
// the session's deadline set short). The server runs in a process of its own, forked before the
// client starts any thread, so that the peak resident size is the client's alone. Prints
// `NAME VALUE UNIT` lines.
//
//   zol_bench_hostile
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "ProcessFigures.hpp"
#include "standin/LoopbackHttpsServer.hpp"
#include "zolsolutions/ZolSolutions.hpp"
#include "zolsolutions/platform/UrlSession.hpp"

namespace {

using namespace std::chrono_literals;

constexpr double kMebibyte = 1024.0 * 1024.0;
constexpr std::size_t kHugeAnswerBytes = std::size_t{256} << 20;
constexpr auto kDeadline = 3s;

struct ServerAddress {
    int port = 0;
    char caFile[512] = {};
};

// The server's process: the analytics switch answers a 256 MiB document, the crash switch drips.
[[noreturn]] void serve(int reportTo, int stopFrom) {
    zolsolutions::standin::LoopbackHttpsServer server;
    server.on("GET", ".*/analytics_handler", [](const auto&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/json", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::string filler(64 * 1024, 'x');
                if (offset == 0) {
                    const std::string head = R"({"fields":{"enabled":{"booleanValue":true}},"j":")";
                    return sink.write(head.data(), head.size());
                }
                if (offset >= kHugeAnswerBytes) {
                    sink.write("\"}", 2);
                    sink.done();
                    return true;
                }
                return sink.write(filler.data(), filler.size());
            });
    });
    server.on("GET", ".*/crash_handler", [](const auto&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json",
                                              [](std::size_t offset, httplib::DataSink& sink) {
                                                  std::this_thread::sleep_for(500ms);
                                                  return offset < 600 && sink.write(" ", 1);
                                              });
    });
    server.on("POST", ".*", [](const auto&, httplib::Response& response) {
        response.set_content("OK", "text/plain");
    });
    ServerAddress address;
    address.port = server.port();
    std::snprintf(address.caFile, sizeof address.caFile, "%s", server.caFile().c_str());
    if (write(reportTo, &address, sizeof address) != static_cast<ssize_t>(sizeof address)) {
        std::_Exit(1);
    }
    char ignored = 0;
    static_cast<void>(read(stopFrom, &ignored, 1));  // returns when the client closes its end
    std::_Exit(0);
}

void sendEvent(zolsolutions::ZolTracker& tracker) {
    std::promise<void> done;
    tracker.sendEvent(zolsolutions::ZolEvent::SDK_RESULT,
                      std::make_shared<zolsolutions::ZolSDKResultProperties>("ok"),
                      [&done](std::exception_ptr) { done.set_value(); });
    done.get_future().wait();
}

}  // namespace

int main() {
    int addressPipe[2];
    int stopPipe[2];
    if (pipe(addressPipe) != 0 || pipe(stopPipe) != 0) {
        return 1;
    }
    const pid_t server = fork();
    if (server == 0) {
        close(addressPipe[0]);
        close(stopPipe[1]);
        serve(addressPipe[1], stopPipe[0]);
    }
    close(addressPipe[1]);
    close(stopPipe[0]);
    ServerAddress address;
    if (read(addressPipe[0], &address, sizeof address) != static_cast<ssize_t>(sizeof address)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }

    zolsolutions::platform::SessionConfiguration configuration;
    const std::string port = std::to_string(address.port);
    configuration.connectTo = {"zolsolutions.dataplane.rudderstack.com:443:127.0.0.1:" + port,
                               "firestore.googleapis.com:443:127.0.0.1:" + port};
    configuration.caFile = address.caFile;
    configuration.requestDeadline = kDeadline;
    zolsolutions::platform::configureSharedSession(configuration);
    zolsolutions::setFailureReporter([](std::string_view report) {
        std::fprintf(stderr, "(reported) %.*s\n", static_cast<int>(report.size()), report.data());
    });
    zolsolutions::ZolTracker tracker("bench", zolsolutions::ZolPlatform::NATIVE_ANDROID, "c", "p");
    const double before = static_cast<double>(zolbench::residentBytes()) / kMebibyte;

    sendEvent(tracker);
    const double peak = static_cast<double>(zolbench::peakResidentBytes()) / kMebibyte;

    const auto started = std::chrono::steady_clock::now();
    std::promise<void> crashDone;
    tracker.sendCrashlytics(
        "trace", [](bool) {}, [&crashDone](std::exception_ptr) { crashDone.set_value(); });
    crashDone.get_future().wait();
    const std::chrono::duration<double> dripped = std::chrono::steady_clock::now() - started;

    close(stopPipe[1]);
    waitpid(server, nullptr, 0);
    std::printf("hostile_client_rss_before_mib %.1f MiB\n", before);
    std::printf("hostile_256mib_answer_peak_rss_mib %.1f MiB\n", peak);
    std::printf("dripping_answer_deadline_s %.1f s\n",
                std::chrono::duration<double>(kDeadline).count());
    std::printf("dripping_answer_completion_s %.2f s\n", dripped.count());
    return 0;
}
