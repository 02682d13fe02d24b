#include "zolsolutions/visiblePublic/ZolFailureReporter.hpp"

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/UrlSession.hpp"
#include "visiblePublic/ZolFailureReport.hpp"

namespace zolsolutions {

namespace {

// A report under way, on the stack of the thread making it, linked into its reporter's list.
struct RunningReport {
    std::thread::id thread;
    RunningReport* next;
};

// One installed reporter, and the reports under way on it (a thread may appear more than once: a
// reporter may cause a report itself).
struct Reporter {
    explicit Reporter(ZolFailureReporter function) : report(std::move(function)) {}
    const ZolFailureReporter report;
    RunningReport* running = nullptr;  // guarded by InstalledReporter::mutex

    // True when no other thread is inside this reporter: a reporter that replaces itself must
    // not wait for its own report to end.
    bool idleButForThisThread() const {
        for (const RunningReport* report = running; report != nullptr; report = report->next) {
            if (report->thread != std::this_thread::get_id()) {
                return false;
            }
        }
        return true;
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

// Never destroyed: the URL session's thread may still report while static objects are being
// destroyed at exit, after a holder created later than the session would be gone.
InstalledReporter& installed() {
    static InstalledReporter& instance = *new InstalledReporter;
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
    RunningReport thisReport{std::this_thread::get_id(), nullptr};
    try {
        std::lock_guard lock(state.mutex);
        reporter = state.reporter;
        if (reporter) {
            thisReport.next = std::exchange(reporter->running, &thisReport);
        }
    } catch (...) {
        // Locking failed: fall back to the default rather than lose the report.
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
        RunningReport** link = &reporter->running;
        while (*link != &thisReport) {
            link = &(*link)->next;
        }
        *link = thisReport.next;
    }
    state.reportFinished.notify_all();
}

}  // namespace detail

}  // namespace zolsolutions
