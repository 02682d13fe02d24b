// The smallest complete C++ host: one tracker for a capture run, a few events, a crash report,
// and a wait for every completion before the process ends.
//
// Run against the local stand-in of both services: `zol serve` prints its connect-to rules and
// its CA file; pass them as ZOL_CONNECT_TO (the rules, comma-separated) and ZOL_CA_FILE. Without
// them the library reaches the real services.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include <zolsolutions/ZolSolutions.hpp>
#include <zolsolutions/platform/UrlSession.hpp>

namespace {

// What the callbacks report. They run on the library's thread, often after the send call returned,
// so they share this through a shared_ptr and a mutex.
class Progress {
  public:
    void completed(std::exception_ptr error) {
        std::lock_guard lock(mutex_);
        ++completions_;
        failed_ = failed_ || error != nullptr;
        changed_.notify_all();
    }
    void crashReported(bool sent) {
        std::lock_guard lock(mutex_);
        crashSent_ = sent;
    }
    // True when `count` operations completed in time, none with an error, and the crash report
    // was sent.
    bool waitFor(int count) {
        std::unique_lock lock(mutex_);
        const bool inTime = changed_.wait_for(lock, std::chrono::seconds(60),
                                              [&] { return completions_ >= count; });
        return inTime && !failed_ && crashSent_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int completions_ = 0;
    bool failed_ = false;
    bool crashSent_ = false;
};

// Only for the stand-in: an app leaves the session as it is.
void routeToStandIn() {
    const char* rules = std::getenv("ZOL_CONNECT_TO");
    const char* caFile = std::getenv("ZOL_CA_FILE");
    if (rules == nullptr || caFile == nullptr) {
        return;
    }
    zolsolutions::platform::updateSharedSession([&](auto& configuration) {
        std::istringstream list(rules);
        for (std::string rule; std::getline(list, rule, ',');) {
            configuration.connectTo.push_back(rule);
        }
        configuration.caFile = caFile;
    });
}

}  // namespace

int main() {
    routeToStandIn();

    // [README usage]
    using namespace zolsolutions;
    ZolTracker tracker("session-42", ZolPlatform::NATIVE_IOS, "client-7", "person-9");

    // Each call returns at once; its handler runs exactly once, later and often on the library's
    // thread, with nullptr when the operation ran its course (failures go to the failure
    // reporter, standard error by default).
    auto progress = std::make_shared<Progress>();
    auto done = [progress](std::exception_ptr error) { progress->completed(error); };

    tracker.sendEvent(ZolEvent::START_SDK, std::make_shared<ZolDefaultProperties>(), done);
    tracker.sendEvent(
        ZolEvent::UPLOAD_ROUTE_CALLED,
        std::make_shared<ZolAPIResponseProperties>(
            "/upload", "200", "350", "ok", ZolRequestParams{{"route", "front"}}, std::nullopt),
        done);
    tracker.sendEvent(ZolEvent::INTERNAL_ERROR,
                      std::make_shared<ZolErrorProperties>("E42", "Camera unavailable"), done);
    tracker.sendCrashlytics(
        "Fatal: camera failed\n\tat Camera.open(Camera.kt:42)",
        [progress](bool sent) { progress->crashReported(sent); },  // true: the report was answered
        done);
    // [README usage]

    // A process that ends now drops the operations still in flight: wait for their handlers.
    if (!progress->waitFor(4)) {
        std::cerr << "tracker: not every report went out\n";
        return 1;
    }
    std::cout << "tracker: 3 events and a crash report sent\n";
    return 0;
}
