// A host transport installed through the C interface: what the other session settings do to it
// and it to them, and the cancel notice when a request runs out of time.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cabi/CCallbackProbe.hpp"
#include "zolsolutions/platform/UrlSession.hpp"
#include "zolsolutions/zolsolutions.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using zoltest::CCallbackProbe;

// An upper bound on every wait: a passing test finishes well before it, and a hung one fails
// instead of blocking forever.
constexpr auto kWait = 60s;
// A toggle document with enabled true: with it the analytics switch is on, so an event goes on to
// its track request.
constexpr const char kToggleOn[] = R"({"fields":{"enabled":{"booleanValue":true}}})";

/// A C transport: answers every request at once as the services would, or holds it unanswered.
class CHost {
  public:
    // With answers false every request is kept in held_ and never completed by the host.
    explicit CHost(bool answers) : answers_(answers) {}

    // Registers the static send and cancel with this object as their context; TearDown removes the
    // transport again.
    void install() {
        ASSERT_TRUE(ZolSolutions_setHostTransport(&CHost::send, &CHost::cancel, this));
    }

    std::vector<std::string> urls() const {
        std::lock_guard lock(mutex_);
        return urls_;
    }
    std::vector<std::uint64_t> cancels() const {
        std::lock_guard lock(mutex_);
        return cancels_;
    }
    /// The requests held unanswered, now the caller's.
    std::vector<ZolSolutionsHostRequest*> takeHeld(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kWait, [&] { return held_.size() >= count; });
        return std::exchange(held_, {});
    }
    // Returns false if kWait passes before count cancel notices have arrived.
    bool waitForCancels(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kWait, [&] { return cancels_.size() >= count; });
    }

  private:
    // The URL is recorded for every request. A holding host stores the handle and wakes takeHeld;
    // an answering host completes at once, after releasing its lock.
    static void send(void* context, ZolSolutionsHostRequest* request) {
        auto* host = static_cast<CHost*>(context);
        const std::string url = ZolSolutionsHostRequest_url(request);
        {
            std::lock_guard lock(host->mutex_);
            host->urls_.push_back(url);
            if (!host->answers_) {
                host->held_.push_back(request);
                host->changed_.notify_all();
                return;
            }
        }
        // Toggle URLs get the toggle-on document so the event proceeds; any other URL gets the
        // body OK.
        const std::string body =
            url.find("/feature_toggle/") != std::string::npos ? kToggleOn : "OK";
        ZolSolutionsHostRequest_complete(
            request, 200, reinterpret_cast<const uint8_t*>(body.data()), body.size());
    }

    // Records the id of a request that ran out of time and wakes waitForCancels.
    static void cancel(void* context, uint64_t requestId) {
        auto* host = static_cast<CHost*>(context);
        std::lock_guard lock(host->mutex_);
        host->cancels_.push_back(requestId);
        host->changed_.notify_all();
    }

    const bool answers_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> urls_;
    std::vector<ZolSolutionsHostRequest*> held_;
    std::vector<std::uint64_t> cancels_;
};

/// zol_test_standin as a child process: its connect-to rules and CA file, and on stop() the
/// URLs of the requests it received.
class StandInProcess {
  public:
    // Two pipes: the child's standard input reads toChild and its standard output writes
    // fromChild. File actions close the parent's ends in the child, and the parent closes the
    // child's ends afterwards, so closing input_ later gives the child end of input.
    StandInProcess() {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::string program = ZOL_TEST_STANDIN;
        char* argv[] = {program.data(), nullptr};
        // argv[0] is the program path itself; no further arguments are passed.
        const int spawned = posix_spawn(&child_, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        input_ = toChild[1];
        output_ = fdopen(fromChild[0], "r");
        if (spawned != 0 || output_ == nullptr) {
            throw std::runtime_error("zol_test_standin could not be started");
        }
        // The child's first line is a JSON object with caFile and connectTo; at throws if either
        // is missing.
        const auto address = nlohmann::json::parse(readLine());
        caFile = address.at("caFile");
        connectTo = address.at("connectTo").get<std::vector<std::string>>();
    }
    ~StandInProcess() { stop(); }

    // Hands the connect-to rules and the CA file to the shared session as a C array of pointers
    // into connectTo, which must outlive the call.
    bool configureSession() const {
        std::vector<const char*> rules;
        for (const std::string& rule : connectTo) {
            rules.push_back(rule.c_str());
        }
        return ZolSolutions_configureSharedSession(rules.data(), rules.size(), caFile.c_str());
    }

    // Closing the child's input asks it to finish; it then writes one JSON line per request it
    // received, each with a url member. input_ set to -1 makes a second call return nothing, so
    // the destructor after an explicit stop does no harm.
    std::vector<std::string> stop() {
        std::vector<std::string> urls;
        if (input_ < 0) {
            return urls;
        }
        close(input_);
        input_ = -1;
        // The loop ends at the first empty line; readLine also returns one at end of file.
        for (std::string line = readLine(); !line.empty(); line = readLine()) {
            urls.push_back(nlohmann::json::parse(line).at("url"));
        }
        fclose(output_);
        int status = 0;
        waitpid(child_, &status, 0);
        return urls;
    }

    std::string caFile;
    std::vector<std::string> connectTo;

  private:
    // Reads up to a newline, dropping it; returns an empty text at end of file.
    std::string readLine() {
        std::string line;
        for (int c = fgetc(output_); c != EOF && c != '\n'; c = fgetc(output_)) {
            line.push_back(static_cast<char>(c));
        }
        return line;
    }

    pid_t child_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
};

// The two URLs one event produces, in the order sent: the analytics toggle is read first, then the
// track request.
const std::string kAnalyticsToggle =
    "https://firestore.googleapis.com/v1/projects/zol-solutions/databases/(default)/documents/"
    "feature_toggle/analytics_handler";
const std::string kTrack = "https://zolsolutions.dataplane.rudderstack.com/v1/track";

// Through the C interface: the tests that install a transport first and then shorten the deadline
// also show that setting the deadline keeps the transport.
void setDeadline(std::chrono::milliseconds deadline) {
    // The deadline is passed in milliseconds; on refusal the last error is printed with the
    // failure.
    ASSERT_TRUE(ZolSolutions_setRequestDeadline(deadline.count())) << ZolSolutions_lastError();
}

/// One event of a new tracker (so that the analytics switch is read afresh), waited for.
void sendOneEvent() {
    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "session-t", ZolSolutionsZolPlatform_nativeIos, "client-t", "person-t");
    ZolSolutionsZolPropertiesBase* record = ZolSolutionsZolDefaultProperties_init();
    CCallbackProbe probe;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
        tracker, ZolSolutionsZolEvent_documentFrontCaptureStarted, record,
        CCallbackProbe::completion, &probe));
    ZolSolutionsZolPropertiesBase_release(record);
    // The tracker is released before waiting: the operation already started keeps running and
    // still completes.
    ZolSolutionsZolTracker_release(tracker);
    ASSERT_TRUE(probe.waitForCompletion(kWait));
    // No error: both requests were answered successfully.
    EXPECT_EQ(probe.error(), std::nullopt);
}

/// A crash report of a new tracker whose first request the host holds: what takeHeld gives.
std::vector<ZolSolutionsHostRequest*> startHeldCrashReport(CHost& host, CCallbackProbe& probe) {
    // The tracker is released right after starting; the held request keeps the crash report
    // pending.
    ZolSolutionsZolTracker* tracker =
        ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
            "session-t", ZolSolutionsZolPlatform_nativeIos, "client-t", "person-t");
    const bool started =
        ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
            tracker, "trace", CCallbackProbe::finished, CCallbackProbe::completion, &probe);
    ZolSolutionsZolTracker_release(tracker);
    EXPECT_TRUE(started) << ZolSolutions_lastError();
    // When the start failed no request can be held, so an empty vector is returned at once and the
    // caller's size check fails instead of waiting kWait.
    return started ? host.takeHeld(1) : std::vector<ZolSolutionsHostRequest*>{};
}

/// A build without the stand-in (a cross build: no OpenSSL for the target) names none.
bool standInBuilt() {
    return std::string(ZOL_TEST_STANDIN).size() > 0;
}

class CHostTransport : public ::testing::Test {
  protected:
    // Restores the defaults after each test (no transport, no session configuration, a 60 s
    // deadline) so no setting carries over to the next test.
    void TearDown() override {
        ZolSolutions_setHostTransport(nullptr, nullptr, nullptr);
        ZolSolutions_configureSharedSession(nullptr, 0, nullptr);
        setDeadline(60s);
    }
};

TEST_F(CHostTransport, ConfiguringTheNetworkAfterwardsKeepsTheTransport) {
    if (!standInBuilt()) {
        GTEST_SKIP() << "this build has no stand-in";
    }
    StandInProcess services;
    CHost host(true);
    host.install();
    ASSERT_TRUE(services.configureSession()) << ZolSolutions_lastError();

    sendOneEvent();
    EXPECT_EQ(host.urls(), (std::vector<std::string>{kAnalyticsToggle, kTrack}));
    EXPECT_EQ(services.stop(), std::vector<std::string>{});
}

// The reverse order: session configured first, transport installed on top.
TEST_F(CHostTransport, InstallingATransportKeepsTheNetworkConfiguration) {
#if !ZOL_WITH_CURL
    GTEST_SKIP() << "without libcurl no request reaches the network";
#endif
    if (!standInBuilt()) {
        GTEST_SKIP() << "this build has no stand-in";
    }
    StandInProcess services;
    ASSERT_TRUE(services.configureSession()) << ZolSolutions_lastError();
    CHost host(true);
    host.install();
    sendOneEvent();
    // Two URLs, toggle and track, both taken by the host.
    EXPECT_EQ(host.urls().size(), 2u);

    // Without the transport the stand-in is reached only if its rules and CA were kept.
    ASSERT_TRUE(ZolSolutions_setHostTransport(nullptr, nullptr, nullptr));
    sendOneEvent();
    EXPECT_EQ(host.urls().size(), 2u) << "a removed transport is not called";
    EXPECT_EQ(services.stop(), (std::vector<std::string>{kAnalyticsToggle, kTrack}));
}

TEST_F(CHostTransport, ARequestOutOfTimeIsNamedInACancelNoticeBeforeItCompletes) {
    // The host holds every request, so only the 100 ms deadline can end the crash report.
    CHost host(false);
    host.install();
    setDeadline(100ms);

    CCallbackProbe probe;
    const auto held = startHeldCrashReport(host, probe);
    ASSERT_EQ(held.size(), 1u);
    // The id is what the cancel notice must name.
    const std::uint64_t id = ZolSolutionsHostRequest_id(held[0]);
    // Time left is in milliseconds and lies within the 100 ms deadline: above 0 and at most 100.
    EXPECT_GT(ZolSolutionsHostRequest_timeLeft(held[0]), 0);
    EXPECT_LE(ZolSolutionsHostRequest_timeLeft(held[0]), 100);

    ASSERT_TRUE(probe.waitForCompletion(kWait));
    // The notice comes first, on the same thread: by the completion it has been given.
    EXPECT_EQ(host.cancels(), std::vector<std::uint64_t>{id});
    // The completion carries a timed out error rather than success.
    ASSERT_TRUE(probe.error().has_value());
    EXPECT_NE(probe.error()->find("timed out"), std::string::npos) << *probe.error();
    // The finished callback is never called for a request that timed out.
    EXPECT_EQ(probe.finishedCalls(), 0);

    // The handle outlives the notice; a late answer is taken and changes nothing.
    const std::string late = kToggleOn;
    // Completing after the timeout returns true, yet the completion count stays at 1: the late
    // answer is dropped.
    EXPECT_TRUE(ZolSolutionsHostRequest_complete(
        held[0], 200, reinterpret_cast<const uint8_t*>(late.data()), late.size()));
    EXPECT_EQ(probe.completions(), 1);
}

// Three refused values, 0, -1 and the smallest int64, each fail with the same message.
TEST_F(CHostTransport, ADeadlineThatIsNotPositiveIsRefusedAndChangesNothing) {
    setDeadline(100ms);
    for (const std::int64_t refused :
         {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_FALSE(ZolSolutions_setRequestDeadline(refused)) << refused;
        ASSERT_NE(ZolSolutions_lastError(), nullptr);
        EXPECT_NE(std::string(ZolSolutions_lastError()).find("milliseconds must be more than 0"),
                  std::string::npos)
            << ZolSolutions_lastError();
    }
    CHost host(false);
    host.install();
    CCallbackProbe probe;
    const auto held = startHeldCrashReport(host, probe);
    ASSERT_EQ(held.size(), 1u);
    // At most 100 ms left shows that the refused calls left the earlier 100 ms deadline in place.
    EXPECT_LE(ZolSolutionsHostRequest_timeLeft(held[0]), 100) << "the refused calls kept 100 ms";
    ASSERT_TRUE(probe.waitForCompletion(kWait));
    // The test owns the handle from takeHeld and releases it itself, since the host never
    // completed it.
    ZolSolutionsHostRequest_release(held[0]);
}

// The largest int64 in milliseconds: if adding it to the current time wrapped around, the deadline
// would already be past and the request would time out at once.
TEST_F(CHostTransport, TheLongestDeadlineDoesNotOverflowIntoThePast) {
    ASSERT_TRUE(ZolSolutions_setRequestDeadline(std::numeric_limits<std::int64_t>::max()))
        << ZolSolutions_lastError();
    CHost host(false);
    host.install();
    CCallbackProbe probe;
    const auto held = startHeldCrashReport(host, probe);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_GT(ZolSolutionsHostRequest_timeLeft(held[0]), 0);
    // Checked right after the request was held: if the deadline had wrapped, it would already have
    // completed.
    EXPECT_EQ(probe.completions(), 0) << "the request is not timed out at once";
    // Failing the request ends the operation, so the wait below returns promptly instead of
    // relying on the deadline.
    ASSERT_TRUE(ZolSolutionsHostRequest_fail(held[0], "given up by the test"));
    ASSERT_TRUE(probe.waitForCompletion(kWait));
}

TEST_F(CHostTransport, ARemovedTransportHearsNoCancelNotice) {
    CHost host(false);
    host.install();
    // Long enough to remove the transport before it passes.
    setDeadline(1000ms);

    CCallbackProbe probe;
    const auto held = startHeldCrashReport(host, probe);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_TRUE(ZolSolutions_setHostTransport(nullptr, nullptr, nullptr));

    // The request still runs out of time; the notice would come before its completion.
    ASSERT_TRUE(probe.waitForCompletion(kWait));
    ASSERT_TRUE(probe.error().has_value());
    EXPECT_NE(probe.error()->find("timed out"), std::string::npos) << *probe.error();
    // No notice reaches a transport that was removed before the timeout.
    EXPECT_EQ(host.cancels(), std::vector<std::uint64_t>{});
    // The handle is still the test's to release, since it was never completed.
    ZolSolutionsHostRequest_release(held[0]);
}

}  // namespace
