// The tracker's lock: operations of one tracker run one after another in call order, across the
// waits for HTTP answers; trackers are independent. Driven by held requests, without sleeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracker/FakeServices.hpp"
#include "tracker/Probes.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace zolsolutions;
using namespace zoltest;

// Wraps text in result properties so that a test can tag an event and later find that text in the
// posted body.
std::shared_ptr<const ZolPropertiesBase> result(const std::string& text) {
    return std::make_shared<ZolSDKResultProperties>(text);
}

// The bool comparison adds 0 or 1 for each request, so the sum counts the requests whose URL
// serviceOf maps to the given service.
std::size_t countOf(const std::vector<HostRequest>& requests, Service service) {
    std::size_t n = 0;
    for (const auto& r : requests)
        n += serviceOf(r.url) == service;
    return n;
}

// Identify is held, so sendEvent returns while the START_SDK operation still waits for that
// answer; the test then checks that no track request has been made before the answer is released.
TEST(Ordering, IdentifyIsAnsweredBeforeTrackIsSent) {
    FakeServices services;
    services.hold(Service::Identify);
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::START_SDK, result("x"), done.handler());

    HeldRequest identify = services.takeHeld();
    EXPECT_EQ(countOf(services.requests(), Service::Track), 0u);
    EXPECT_FALSE(done.called());
    identify.reply(answer(200, "OK"));
    ASSERT_TRUE(done.wait());
    const auto requests = services.requests();
    // The three requests are the analytics toggle lookup, the identify call and the track call.
    // The track call comes last, so it went out only after the identify answer arrived.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(serviceOf(requests[2].url), Service::Track);
}

// All three sendEvent calls return before any answer is released. Each takeHeld then has to yield
// the next event's body while only i + 1 track requests exist, which shows that each post waits
// for the previous answer.
TEST(Ordering, EventsArePostedInCallOrderEachAfterThePreviousAnswer) {
    FakeServices services;
    services.hold(Service::Track);
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    // There is one probe per event, indexed like the loop, so completion i can be awaited right
    // after reply i.
    std::vector<CompletionProbe> done(3);
    for (int i = 0; i < 3; ++i) {
        tracker.sendEvent(ZolEvent::SDK_RESULT, result("event-" + std::to_string(i)),
                          done[i].handler());
    }
    for (int i = 0; i < 3; ++i) {
        HeldRequest track = services.takeHeld();
        ASSERT_TRUE(track.request.body);
        EXPECT_NE(track.request.body->find("event-" + std::to_string(i)), std::string::npos);
        EXPECT_EQ(countOf(services.requests(), Service::Track), static_cast<std::size_t>(i + 1))
            << "the next track call waits for this answer";
        track.reply(answer(200, "OK"));
        ASSERT_TRUE(done[i].wait());
    }
    // No completion may fire twice, even though every event passed through the same queue.
    for (auto& probe : done)
        EXPECT_EQ(probe.calls(), 1);
}

// The event's track answer is held, so the event keeps the lock while the crash report is queued
// behind it.
TEST(Ordering, CrashReportWaitsBehindAnEventAwaitingItsAnswer) {
    FakeServices services;
    services.hold(Service::Track);
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe eventDone;
    tracker.sendEvent(ZolEvent::SDK_RESULT, result("first"), eventDone.handler());
    HeldRequest eventTrack = services.takeHeld();

    FinishedProbe finished;
    CompletionProbe crashDone;
    tracker.sendCrashlytics("trace", finished.handler(), crashDone.handler());
    // Not even the crash toggle lookup may start yet; only the event's track request exists.
    EXPECT_EQ(countOf(services.requests(), Service::CrashToggle), 0u)
        << "the crash report must not start while the event holds the lock";
    EXPECT_EQ(finished.calls(), 0);

    eventTrack.reply(answer(200, "OK"));
    // The crash toggle lookup is not held and is answered at once. The next held request is
    // therefore the crash report's own track post.
    HeldRequest crashTrack = services.takeHeld();
    ASSERT_TRUE(eventDone.wait());
    ASSERT_TRUE(crashTrack.request.body);
    EXPECT_NE(crashTrack.request.body->find("\"stackTrace\":\"trace\""), std::string::npos);
    // onFinished has not run while the crash post is still unanswered.
    EXPECT_EQ(finished.calls(), 0);
    crashTrack.reply(answer(200, "OK"));
    ASSERT_TRUE(crashDone.wait());
    EXPECT_EQ(finished.value(), true);
}

TEST(Ordering, EventSentFromOnFinishedRunsAfterTheReportReleasedTheLock) {
    FakeServices services;
    // Analytics is off, so once the warm-up has cached this, the inner event needs no request.
    services.answerWith(Service::AnalyticsToggle, toggleAnswer(false));
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe
        warmUp;  // caches analytics as off: the inner event then has nothing to wait for
    tracker.sendEvent(ZolEvent::SDK_RESULT, result("x"), warmUp.handler());
    ASSERT_TRUE(warmUp.wait());

    CompletionProbe inner;
    // This starts as true so that the expectation fails if onFinished never runs the lambda.
    bool innerDoneInsideOnFinished = true;
    CompletionProbe crashDone;
    tracker.sendCrashlytics(
        "trace",
        [&](bool) {
            tracker.sendEvent(ZolEvent::SDK_CLOSED, result("y"), inner.handler());
            // This records whether the inner event completed synchronously, inside onFinished,
            // while the report still held the lock.
            innerDoneInsideOnFinished = inner.called();
        },
        crashDone.handler());
    ASSERT_TRUE(crashDone.wait());
    ASSERT_TRUE(inner.wait());
    EXPECT_FALSE(innerDoneInsideOnFinished) << "the lock is still held while onFinished runs";
    EXPECT_EQ(inner.calls(), 1);
}

// Each tracker makes its own analytics lookup, giving 2 lookups. The crash report on the first
// tracker adds 1 crash toggle lookup of its own.
TEST(Ordering, TrackersDoTheirOwnFirstLookups) {
    FakeServices services;
    ZolTracker first("s1", ZolPlatform::NATIVE_IOS, "c", "p");
    ZolTracker second("s2", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe a, b, c;
    first.sendEvent(ZolEvent::SDK_RESULT, result("1"), a.handler());
    ASSERT_TRUE(a.wait());
    second.sendEvent(ZolEvent::SDK_RESULT, result("2"), b.handler());
    ASSERT_TRUE(b.wait());
    // Passing nullptr as onFinished is accepted; only the completion is awaited.
    first.sendCrashlytics("t", nullptr, c.handler());
    ASSERT_TRUE(c.wait());
    const auto requests = services.requests();
    EXPECT_EQ(countOf(requests, Service::AnalyticsToggle), 2u);
    EXPECT_EQ(countOf(requests, Service::CrashToggle), 1u)
        << "a cached analytics answer does not spare the crash switch its own lookup";
}

TEST(Ordering, WaitedOperationsCompleteOnTheSessionThread) {
    FakeServices services;
    // Held until the call has returned: an answer that is already there when the operation comes
    // to await it is not waited for, and the operation then goes on on the caller's thread.
    services.hold(Service::Track);
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::SDK_RESULT, result("x"), done.handler());
    EXPECT_FALSE(done.called());
    services.takeHeld().reply(answer(200, "OK"));
    ASSERT_TRUE(done.wait());
    // The completion comes from the fake session's thread, not from the test thread that called
    // sendEvent.
    EXPECT_NE(done.thread(), std::this_thread::get_id());
    EXPECT_EQ(done.thread(), services.sessionThread());
}

// With the switch on, rendering and sending go on on the session's thread, and so does the
// completion, even when the host answers at once: the caller's thread only started the operation.
TEST(Ordering, AnEventWhoseSwitchIsOnIsSentAndCompletedFromTheSessionThread) {
    FakeServices services;
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    // The warm-up caches analytics as on, so each later event goes straight to its track post.
    CompletionProbe warmUp;
    tracker.sendEvent(ZolEvent::SDK_RESULT, result("x"), warmUp.handler());
    ASSERT_TRUE(warmUp.wait());

    for (int i = 0; i < 20; ++i) {
        CompletionProbe done;
        tracker.sendEvent(ZolEvent::SDK_RESULT, result(std::to_string(i)), done.handler());
        ASSERT_TRUE(done.wait());
        EXPECT_EQ(done.thread(), services.sessionThread()) << i;
    }
    // The total is 21 track posts: 1 from the warm-up and 1 for each of the 20 events.
    EXPECT_EQ(countOf(services.requests(), Service::Track), 21u);
}

// Once off is cached, the event needs no request, so sendEvent completes it before returning, on
// the caller's thread.
TEST(Ordering, CachedOffEventCompletesBeforeTheCallReturns) {
    FakeServices services;
    services.answerWith(Service::AnalyticsToggle, toggleAnswer(false));
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe warmUp;
    tracker.sendEvent(ZolEvent::SDK_RESULT, result("x"), warmUp.handler());
    ASSERT_TRUE(warmUp.wait());

    CompletionProbe done;
    tracker.sendEvent(ZolEvent::START_SDK, result("y"), done.handler());
    EXPECT_EQ(done.calls(), 1);
    EXPECT_EQ(done.thread(), std::this_thread::get_id());
    // The only request is the warm-up's toggle lookup.
    EXPECT_EQ(services.requests().size(), 1u);
}

}  // namespace
