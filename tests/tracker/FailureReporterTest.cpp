// Failure reports reach the reporter a host installs (on a phone nobody reads standard error):
// the tracker's own reports and the URL session's, on the thread where they happen, with
// credentials masked; an empty reporter brings standard error back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/UrlSession.hpp"
#include "tracker/FakeServices.hpp"
#include "tracker/Probes.hpp"
#include "visiblePublic/ZolFailureReport.hpp"
#include "visiblePublic/ZolTrackerState.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace zolsolutions;
using namespace zoltest;

// One report as the collector received it, with whether the reporter ran on the URL session's own
// thread, which the first and third tests require.
struct Report {
    std::string text;
    bool onSessionThread;
};

// Installs a reporter that keeps what it receives, and restores the default when done.
class ReportCollector {
  public:
    // The lambda captures this, so the collector must outlive every report; the destructor's
    // replacement is what ends that. Each call records the text and asks the shared session
    // whether the calling thread is its own.
    ReportCollector() {
        setFailureReporter([this](std::string_view report) {
            std::lock_guard lock(mutex_);
            reports_.push_back(
                {std::string(report), platform::UrlSession::shared().isSessionThread()});
        });
    }
    // An empty reporter restores the default of printing to standard error, so later tests see the
    // usual output.
    ~ReportCollector() { setFailureReporter({}); }

    // Reports arrive on the session's thread while the test reads from its own, so the copy is
    // taken under the same mutex the reporter locks.
    std::vector<Report> reports() {
        std::lock_guard lock(mutex_);
        return reports_;
    }

  private:
    std::mutex mutex_;
    std::vector<Report> reports_;
};

// Sends one SDK_RESULT event and waits for its completion, which must carry no error; the fake
// services' rules decide whether the toggle read fails.
void sendOneEvent(ZolTracker& tracker) {
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("ok"),
                      done.handler());
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(done.error(), nullptr);
}

TEST(FailureReporter, AFailedSendIsReportedToTheReporterOnTheSessionThreadAndNotPrinted) {
    FakeServices services;
    // Held until the call has returned, so that the operation really waits for the answer and
    // goes on, and fails, on the session's thread.
    services.hold(Service::AnalyticsToggle);
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    ReportCollector collector;

    ::testing::internal::CaptureStderr();
    // Standard error is captured before sending, so any print of the failure would show in
    // printed, which must stay empty while a reporter is installed.
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("ok"),
                      done.handler());
    // The body is not a toggle document, so the read fails with ZolJsonDecodingError; the reply is
    // given from the test's thread, yet the report must arrive on the session's thread.
    services.takeHeld().reply(answer(200, "Service Unavailable"));
    ASSERT_TRUE(done.wait());
    const std::string printed = ::testing::internal::GetCapturedStderr();

    const auto reports = collector.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text.rfind("zolsolutions: sendEvent failed: ", 0), 0u) << reports[0].text;
    EXPECT_NE(reports[0].text.find("ZolJsonDecodingError"), std::string::npos) << reports[0].text;
    // One line only: a report carries no newline of its own.
    EXPECT_EQ(reports[0].text.find('\n'), std::string::npos);
    EXPECT_TRUE(reports[0].onSessionThread);
    EXPECT_EQ(printed, "");
}

TEST(FailureReporter, TheDefaultPrintsOneLineToStandardErrorAgain) {
    FakeServices services;
    services.answerWith(Service::AnalyticsToggle, answer(200, "Service Unavailable"));
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    { ReportCollector replacedAndRestored; }

    ::testing::internal::CaptureStderr();
    // The collector in the block above was installed and then dropped, so this failure goes
    // through the restored default.
    sendOneEvent(tracker);
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(printed.rfind("zolsolutions: sendEvent failed: ", 0), 0u) << printed;
    // Exactly one newline, as the last character: for a 40-character report, find returns 40 and
    // size is 41.
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
}

TEST(FailureReporter, TheSessionsOwnReportsArriveTooWithCredentialsMasked) {
    // Drops the first six characters of the header constant; the observer's message puts "Basic "
    // back in front, and the expected report shows that credential masked as "Basic ***".
    const std::string credential(
        std::string_view(detail::ZolTrackerState::kAnalyticsAuthHeader).substr(6));
    platform::SessionConfiguration configuration;
    // Answers every request at once: the analytics toggle reads "on" so the track call is made,
    // anything else gets 200.
    configuration.hostTransport = [](platform::HostRequest request, platform::HostReply reply) {
        reply(serviceOf(request.url) == Service::AnalyticsToggle ? toggleAnswer(true)
                                                                 : answer(200, "OK"));
    };
    // Throws on each transfer with the credential in its message; the send must still complete
    // without an error, so the session reports the throw instead.
    configuration.observer = [credential](const std::string&, const std::string&, long) {
        throw std::runtime_error("observer saw Basic " + credential);
    };
    platform::configureSharedSession(std::move(configuration));
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    ReportCollector collector;

    sendOneEvent(tracker);
    platform::configureSharedSession({});

    const auto reports = collector.reports();
    ASSERT_EQ(reports.size(), 2u) << "one per request: the toggle and the track call";
    for (const Report& report : reports) {
        EXPECT_EQ(report.text, "zolsolutions: a transfer observer threw: observer saw Basic ***");
        EXPECT_TRUE(report.onSessionThread);
    }
}

TEST(FailureReporter, AReporterThatThrowsCostsTheOperationNothing) {
    FakeServices services;
    services.answerWith(Service::AnalyticsToggle, answer(200, "Service Unavailable"));
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    int calls = 0;
    // Throws on every call; both events must still complete with no error, which sendOneEvent
    // checks.
    setFailureReporter([&calls](std::string_view) {
        ++calls;
        throw std::runtime_error("the host's log is full");
    });

    sendOneEvent(tracker);
    sendOneEvent(tracker);
    setFailureReporter({});

    EXPECT_EQ(calls, 2) << "the failed toggle read is not cached, so both events report";
}

// A host frees what its reporter uses right after replacing it (a C host its context): no report
// may still be running on the replaced reporter by then.
TEST(FailureReporter, ReplacingWaitsForTheReportsUnderWayOnTheReplacedOne) {
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    setFailureReporter([&](std::string_view) {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        finished = true;
    });
    // The report runs on its own thread so that the main thread can replace the reporter while the
    // report sleeps inside it.
    std::thread reporting([] { detail::emitFailureReport("zolsolutions: a slow report"); });
    while (!entered) {
        std::this_thread::yield();
    }

    // Must block until the running report returns; finished is read right after, before the join,
    // so a replacement that did not wait fails here.
    setFailureReporter({});

    EXPECT_TRUE(finished) << "replaced while its report was still running";
    reporting.join();
}

TEST(FailureReporter, AReporterMayReplaceItselfAndItsReportStillEnds) {
    int calls = 0;
    setFailureReporter([&calls](std::string_view) {
        ++calls;
        // Replacing the reporter from inside its own call must neither deadlock nor cut the report
        // under way short.
        setFailureReporter({});
    });
    detail::emitFailureReport("zolsolutions: the first report");
    testing::internal::CaptureStderr();
    // The self-replacement left the default in place, so this report prints as one line with a
    // trailing newline and calls stays 1.
    detail::emitFailureReport("zolsolutions: the second report");
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(printed, "zolsolutions: the second report\n");
}

}  // namespace
