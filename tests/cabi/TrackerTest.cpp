// The tracker through the C interface, with both services played in-process: what a refused call
// does (nothing at all), how callbacks arrive, and that a released tracker still finishes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cabi/CCallbackProbe.hpp"
#include "cabi/CTexts.hpp"
#include "tracker/FakeServices.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using zoltest::CCallbackProbe;
using zoltest::FakeServices;
using zoltest::lastError;
using zoltest::Service;
using zoltest::taken;

// Builds a tracker with a fixed session id, platform and client id; only the person id varies, so
// tests can tell whose identity a record reports. The caller releases the handle.
ZolSolutionsZolTracker* newTracker(const char* personId = "person-1") {
    return ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
        "session-1", ZolSolutionsZolPlatform_nativeIos, "client-1", personId);
}

// Six calls with a bad argument must each return false, leave a last error naming that argument,
// send nothing and never run the probe's callbacks. The probe is shared by all six, so the single
// completion counted after the accepted call shows that none of them called back.
TEST(CTracker, RefusedCallsStartNothingAndNeverCallBack) {
    FakeServices services;
    ZolSolutionsZolTracker* tracker = newTracker();
    ZolSolutionsZolPropertiesBase* record = ZolSolutionsZolDefaultProperties_init();
    CCallbackProbe probe;

    // what labels the failure trace, send makes one call and returns whether it was accepted, and
    // named is the text the last error must contain.
    struct Case {
        const char* what;
        std::function<bool()> send;
        std::string named;
    };
    const std::vector<Case> cases{
        {"no tracker",
         [&] {
             return ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
                 nullptr, ZolSolutionsZolEvent_sdkResult, record, CCallbackProbe::completion,
                 &probe);
         },
         "tracker must not be NULL"},
        {"event past the catalogue",
         [&] {
             // The expected message puts the catalogue at 0 to 41, so crash is its last value and
             // crash + 1 is 42, the first value past it.
             return ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
                 tracker, ZolSolutionsZolEvent_crash + 1, record, CCallbackProbe::completion,
                 &probe);
         },
         "event 42 is not a ZolEvent (0 to 41)"},
        {"negative event",
         [&] {
             // Only the start of the message is checked here, so the text after "ZolEvent" may be
             // anything.
             return ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
                 tracker, -1, record, CCallbackProbe::completion, &probe);
         },
         "event -1 is not a ZolEvent"},
        {"no properties",
         [&] {
             return ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
                 tracker, ZolSolutionsZolEvent_sdkResult, nullptr, CCallbackProbe::completion,
                 &probe);
         },
         "properties must not be NULL"},
        {"no stack trace",
         [&] {
             return ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
                 tracker, nullptr, CCallbackProbe::finished, CCallbackProbe::completion, &probe);
         },
         "stackTrace must not be NULL"},
        {"no tracker for a crash",
         [&] {
             return ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
                 nullptr, "trace", CCallbackProbe::finished, CCallbackProbe::completion, &probe);
         },
         "tracker must not be NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused call returns false at once, before any service is asked.
        EXPECT_FALSE(c.send());
        // A substring match, so a message that says more than the named text still passes. The
        // full message is printed on failure.
        EXPECT_NE(lastError().find(c.named), std::string::npos) << lastError();
    }
    // Zero requests means no refused call reached even the toggle fetch.
    EXPECT_EQ(services.requests().size(), 0u);

    // A call that is accepted afterwards is the only one heard of.
    ASSERT_TRUE(ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
        tracker, ZolSolutionsZolEvent_sdkResult, record, CCallbackProbe::completion, &probe));
    // The accepted call completes on another thread after its requests are answered, so the test
    // waits instead of reading the probe at once.
    ASSERT_TRUE(probe.waitForCompletion());
    EXPECT_EQ(probe.completions(), 1);
    EXPECT_EQ(probe.error(), std::nullopt);
    // The first event a tracker sends fetches the analytics switch, then makes the track call.
    EXPECT_EQ(services.requests().size(), 2u) << "the toggle and one track call";
    ZolSolutionsZolPropertiesBase_release(record);
    ZolSolutionsZolTracker_release(tracker);
}

// Trackers that fail to construct must not replace the identity set by the last tracker that was
// built. A record made afterwards still reports person-first and native_ios, not the person-x or
// other platforms of the refused cases.
TEST(CTracker, ARefusedConstructionLeavesTheIdentityAsItWas) {
    ZolSolutionsZolTracker* first = newTracker("person-first");
    ASSERT_NE(first, nullptr);
    struct Case {
        const char* what;
        const char* sessionId;
        ZolSolutionsZolPlatform platform;
        const char* personId;
        std::string named;
    };
    const std::vector<Case> cases{
        {"no session id", nullptr, ZolSolutionsZolPlatform_nativeIos, "person-x",
         "sessionId must not be NULL"},
        {"unknown platform", "s", 6, "person-x", "platform 6 is not a ZolPlatform"},
        {"no person id", "s", ZolSolutionsZolPlatform_flutterIos, nullptr,
         "personId must not be NULL"},
    };
    ZolSolutionsZolPropertiesBase* record = ZolSolutionsZolDefaultProperties_init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each refused construction returns nullptr instead of a half-built tracker.
        EXPECT_EQ(ZolSolutionsZolTracker_initWithSessionId_platform_clientId_personId(
                      c.sessionId, c.platform, "client-x", c.personId),
                  nullptr);
        EXPECT_NE(lastError().find(c.named), std::string::npos) << lastError();
        EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_personId(record)), "person-first");
        EXPECT_EQ(taken(ZolSolutionsZolPropertiesBase_platform(record)), "native_ios");
    }
    ZolSolutionsZolPropertiesBase_release(record);
    ZolSolutionsZolTracker_release(first);
}

// The analytics switch is held unanswered, so the event is still pending when both the record and
// the tracker are released. The operation must still finish with the data it was given and call
// back once the switch is answered.
TEST(CTracker, AReleasedTrackerFinishesItsOperationAndCallsBack) {
    FakeServices services;
    // The toggle request stays open until takeHeld().reply answers it below.
    services.hold(Service::AnalyticsToggle);
    ZolSolutionsZolTracker* tracker = newTracker();
    ZolSolutionsZolPropertiesBase* record =
        ZolSolutionsZolErrorProperties_initWithErrorCode_errorMessage("E1", "m");
    CCallbackProbe probe;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendEventEvent_properties_completionHandler(
        tracker, ZolSolutionsZolEvent_internalError, record, CCallbackProbe::completion, &probe));
    ZolSolutionsZolPropertiesBase_release(record);
    ZolSolutionsZolTracker_release(tracker);

    // The switch is answered as on, so the pending event goes on to its track call.
    services.takeHeld().reply(zoltest::toggleAnswer(true));
    ASSERT_TRUE(probe.waitForCompletion());
    EXPECT_EQ(probe.error(), std::nullopt);
    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 2u);
    // requests[0] is the toggle fetch and requests[1] is the track call. Its JSON body must carry
    // the error code from the released record.
    EXPECT_NE(requests[1].body.value_or("").find(R"("errorCode":"E1")"), std::string::npos);
    // The completion runs on the fake services' session thread, not on the thread that released
    // the tracker.
    EXPECT_EQ(probe.thread(), services.sessionThread());
}

// A 404 with a plain-text body cannot be read as a switch document. The completion gets the
// decoding error as text, and onFinished is never called because nothing was decided about
// sending.
TEST(CTracker, AnUnreadableCrashSwitchReachesTheCompletionAsTextWithoutOnFinished) {
    FakeServices services;
    services.answerWith(Service::CrashToggle, zoltest::answer(404, "Not Found"));
    ZolSolutionsZolTracker* tracker = newTracker();
    CCallbackProbe probe;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, "trace", CCallbackProbe::finished, CCallbackProbe::completion, &probe));
    ASSERT_TRUE(probe.waitForCompletion());
    ASSERT_TRUE(probe.error().has_value());
    EXPECT_NE(probe.error()->find("ZolJsonDecodingError"), std::string::npos) << *probe.error();
    EXPECT_EQ(probe.finishedCalls(), 0);

    // The failure was not cached: the next report asks again, and now it is sent.
    services.answerWith(Service::CrashToggle, zoltest::toggleAnswer(true));
    CCallbackProbe next;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, "trace", CCallbackProbe::finished, CCallbackProbe::completion, &next));
    ASSERT_TRUE(next.waitForCompletion());
    EXPECT_EQ(next.error(), std::nullopt);
    EXPECT_EQ(next.sent(), true);
    // Three requests: the failed switch fetch, the second fetch, and the crash report itself.
    EXPECT_EQ(services.requests().size(), 3u);
    ZolSolutionsZolTracker_release(tracker);
}

// A tracker whose crash switch has been read as off: its next crash report has nothing to wait
// for.
ZolSolutionsZolTracker* trackerWithCrashSwitchCachedOff(FakeServices& services) {
    // A switch answered as off is cached by the first report, so later reports ask nothing. The
    // helper uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function.
    services.answerWith(Service::CrashToggle, zoltest::toggleAnswer(false));
    ZolSolutionsZolTracker* tracker = newTracker();
    CCallbackProbe first;
    EXPECT_TRUE(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, "trace", CCallbackProbe::finished, CCallbackProbe::completion, &first));
    EXPECT_TRUE(first.waitForCompletion());
    return tracker;
}

TEST(CTracker, WithNothingToWaitForTheCallbacksRunBeforeTheCallReturns) {
    FakeServices services;
    ZolSolutionsZolTracker* tracker = trackerWithCrashSwitchCachedOff(services);

    CCallbackProbe cached;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, "trace", CCallbackProbe::finished, CCallbackProbe::completion, &cached));
    EXPECT_EQ(cached.completions(), 1) << "the switch was cached as off and the lock was free";
    EXPECT_EQ(cached.thread(), std::this_thread::get_id());
    EXPECT_EQ(cached.sent(), false);
    // Only the helper's one switch fetch was made; a report with the switch off sends nothing.
    EXPECT_EQ(services.requests().size(), 1u);

    // NULL callbacks are simply not called.
    EXPECT_TRUE(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, "trace", nullptr, nullptr, nullptr));
    ZolSolutionsZolTracker_release(tracker);
}

// A completion that makes a failing call of its own, as a host's error handling might.
void completionThatFailsACall(void* context, const char* error) {
    // 99 is past the event range, so this call fails and sets a last error from inside the
    // callback.
    ZolSolutions_free(ZolSolutionsZolEvent_name(99));
    CCallbackProbe::completion(context, error);
}

// The outer call succeeds, so after it returns the last error must be zoltest::kNull, even though
// its completion ran a failing call during the outer call.
TEST(CTracker, ACallThatSucceededLeavesNoErrorWhateverItsCallbacksDid) {
    FakeServices services;
    ZolSolutionsZolTracker* tracker = trackerWithCrashSwitchCachedOff(services);

    CCallbackProbe cached;
    ASSERT_TRUE(ZolSolutionsZolTracker_sendCrashlyticsStackTrace_onFinished_completionHandler(
        tracker, "trace", nullptr, completionThatFailsACall, &cached));
    ASSERT_EQ(cached.completions(), 1) << "the completion ran inside the call";
    EXPECT_EQ(zoltest::lastError(), zoltest::kNull);
    ZolSolutionsZolTracker_release(tracker);
}

}  // namespace
