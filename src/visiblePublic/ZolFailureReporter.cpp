#include "zolsolutions/visiblePublic/ZolFailureReporter.hpp"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/UrlSession.hpp"
#include "visiblePublic/ZolFailureReport.hpp"

namespace zolsolutions {

namespace {

// The one reporter of the process. Reports copy the pointer under the lock and call outside
// it, so a slow reporter holds up nobody but its own caller, and a reporter may replace itself.
struct InstalledReporter {
    std::mutex mutex;
    std::shared_ptr<const ZolFailureReporter> reporter;
};

InstalledReporter& installed() {
    static InstalledReporter instance;
    return instance;
}

std::shared_ptr<const ZolFailureReporter> currentReporter() {
    InstalledReporter& state = installed();
    std::lock_guard lock(state.mutex);
    return state.reporter;
}

}  // namespace

void setFailureReporter(ZolFailureReporter reporter) {
    auto replacement =
        reporter ? std::make_shared<const ZolFailureReporter>(std::move(reporter)) : nullptr;
    const bool custom = replacement != nullptr;
    std::shared_ptr<const ZolFailureReporter> previous;
    {
        InstalledReporter& state = installed();
        std::lock_guard lock(state.mutex);
        previous = std::exchange(state.reporter, std::move(replacement));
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
    std::shared_ptr<const ZolFailureReporter> reporter;
    try {
        reporter = currentReporter();
    } catch (...) {
        // Locking failed: fall back to the default rather than lose the report.
    }
    if (reporter) {
        try {
            (*reporter)(line);
        } catch (...) {
            // A reporter that throws has had its say.
        }
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace detail

}  // namespace zolsolutions
