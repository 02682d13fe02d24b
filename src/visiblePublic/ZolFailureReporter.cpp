#include "zolsolutions/visiblePublic/ZolFailureReporter.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/UrlSession.hpp"
#include "visiblePublic/ZolFailureReport.hpp"

namespace zolsolutions {

namespace {

// One installed reporter, and the threads its reports are under way on (a thread once per report
// it is inside of: a reporter may cause a report itself).
struct Reporter {
    explicit Reporter(ZolFailureReporter function) : report(std::move(function)) {}
    const ZolFailureReporter report;
    std::vector<std::thread::id> runningOn;  // guarded by InstalledReporter::mutex

    // True when no other thread is inside this reporter: a reporter that replaces itself must
    // not wait for its own report to end.
    bool idleButForThisThread() const {
        const auto self = std::this_thread::get_id();
        return std::all_of(runningOn.begin(), runningOn.end(),
                           [self](std::thread::id thread) { return thread == self; });
    }
};

// The one reporter of the process. Reports take the reporter under the lock and call it outside,
// so a slow reporter holds up nobody but its own caller and the one replacing it, and a reporter
// may replace itself.
struct InstalledReporter {
    std::mutex mutex;
    std::condition_variable reportFinished;
    std::shared_ptr<Reporter> reporter;
};

InstalledReporter& installed() {
    static InstalledReporter instance;
    return instance;
}

}  // namespace

void setFailureReporter(ZolFailureReporter reporter) {
    auto replacement = reporter ? std::make_shared<Reporter>(std::move(reporter)) : nullptr;
    const bool custom = replacement != nullptr;
    std::shared_ptr<Reporter> previous;
    {
        InstalledReporter& state = installed();
        std::unique_lock lock(state.mutex);
        previous = std::exchange(state.reporter, std::move(replacement));
        // Once this returns, the host may free what the replaced reporter uses (a C caller its
        // context). No new report can reach it any more; the ones under way end first.
        if (previous) {
            state.reportFinished.wait(lock, [&] { return previous->idleButForThisThread(); });
        }
    }
    // The URL session reports its own troubles (a completion that threw) on its thread; they
    // take the same road. With the default reporter the session prints them itself.
    platform::UrlSession::shared().setDiagnosticSink(
        custom ? platform::DiagnosticSink([](const std::string& line) {
            detail::emitFailureReport(detail::maskCredentials(line));
        })
               : platform::DiagnosticSink());
}

namespace detail {

void emitFailureReport(std::string_view line) noexcept {
    InstalledReporter& state = installed();
    std::shared_ptr<Reporter> reporter;
    try {
        std::lock_guard lock(state.mutex);
        reporter = state.reporter;
        if (reporter) {
            reporter->runningOn.push_back(std::this_thread::get_id());
        }
    } catch (...) {
        // Locking or bookkeeping failed: fall back to the default rather than lose the report.
        reporter.reset();
    }
    if (!reporter) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    try {
        reporter->report(line);
    } catch (...) {
        // A reporter that throws has had its say.
    }
    {
        std::lock_guard lock(state.mutex);
        auto& running = reporter->runningOn;
        running.erase(std::find(running.begin(), running.end(), std::this_thread::get_id()));
    }
    state.reportFinished.notify_all();
}

}  // namespace detail

}  // namespace zolsolutions
