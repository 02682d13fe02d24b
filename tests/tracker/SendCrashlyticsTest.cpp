// What one sendCrashlytics sends and tells its caller, for every kind of toggle and API answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracker/FakeServices.hpp"
#include "tracker/Probes.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace zolsolutions;
using namespace zoltest;

// This is the exact Authorization value expected on the crash report's track post; it is compared
// verbatim.
constexpr const char* kCrashHeader = "Basic UGxhY2Vob2xkZXJLZXlUd29Gb3JUZXN0aW5nMg==";

// A row gives the crash toggle answer and the track answer. It also states whether a post follows,
// which value onFinished receives, whether the completion carries an error, and whether the toggle
// value stays cached.
struct CrashCase {
    const char* name;
    HostResponse toggle;
    HostResponse api;
    bool posts;
    std::optional<bool> onFinished;  // nullopt: not called
    bool completesWithError;
    bool toggleCached;
};

const std::vector<CrashCase>& cases() {
    // In these rows, a toggle document is read by its content whatever its HTTP status, and a
    // failed track post still finishes true. A toggle lookup that yields no value completes with
    // an error, skips onFinished and is not cached.
    static const std::vector<CrashCase> all = {
        {.name = "on_posts_and_finishes_true",
         .toggle = toggleAnswer(true),
         .api = answer(200, "OK"),
         .posts = true,
         .onFinished = true,
         .completesWithError = false,
         .toggleCached = true},
        {.name = "off_finishes_false",
         .toggle = toggleAnswer(false),
         .api = answer(200, "OK"),
         .posts = false,
         .onFinished = false,
         .completesWithError = false,
         .toggleCached = true},
        {.name = "api_500_still_true",
         .toggle = toggleAnswer(true),
         .api = answer(500, "down"),
         .posts = true,
         .onFinished = true,
         .completesWithError = false,
         .toggleCached = true},
        {.name = "api_unreachable_still_true",
         .toggle = toggleAnswer(true),
         .api = transportDown(),
         .posts = true,
         .onFinished = true,
         .completesWithError = false,
         .toggleCached = true},
        {.name = "document_with_status_404_counts",
         .toggle = toggleAnswer(true, 404),
         .api = answer(200, "OK"),
         .posts = true,
         .onFinished = true,
         .completesWithError = false,
         .toggleCached = true},
        {.name = "document_not_json",
         .toggle = answer(200, "<html>"),
         .api = answer(200, "OK"),
         .posts = false,
         .onFinished = std::nullopt,
         .completesWithError = true,
         .toggleCached = false},
        {.name = "document_missing",
         .toggle =
             answer(404, R"({"error":{"code":404,"message":"not found","status":"NOT_FOUND"}})"),
         .api = answer(200, "OK"),
         .posts = false,
         .onFinished = std::nullopt,
         .completesWithError = true,
         .toggleCached = false},
        {.name = "document_database_unreachable",
         .toggle = transportDown(),
         .api = answer(200, "OK"),
         .posts = false,
         .onFinished = std::nullopt,
         .completesWithError = true,
         .toggleCached = false},
    };
    return all;
}

// gtest prints only the row's name in failure messages instead of dumping the struct's bytes.
void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

class SendCrashlyticsTable : public ::testing::TestWithParam<CrashCase> {};

// Stderr is captured around the call, because no row may print anything for a crash report.
TEST_P(SendCrashlyticsTable, RequestsAndOutcome) {
    const CrashCase& c = GetParam();
    FakeServices services;
    services.answerWith(Service::CrashToggle, c.toggle);
    services.answerWith(Service::Track, c.api);
    ZolTracker tracker("session-9", ZolPlatform::FLUTTER_IOS, "client-9", "person-9");

    ::testing::internal::CaptureStderr();
    FinishedProbe finished;
    CompletionProbe done;
    tracker.sendCrashlytics("at main()\n\tat start", finished.handler(), done.handler());
    ASSERT_TRUE(done.wait());
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(done.calls(), 1);
    // An error is present exactly in the rows whose toggle lookup failed.
    EXPECT_EQ(done.error() != nullptr, c.completesWithError);
    EXPECT_EQ(finished.calls(), c.onFinished ? 1 : 0);
    // Rows marked nullopt expect the probe's value to equal nullopt, since onFinished was never
    // called.
    EXPECT_EQ(finished.value(), c.onFinished);
    EXPECT_EQ(printed, "") << "no outcome of a crash report here is printed";

    const auto requests = services.requests();
    // There is 1 request when only the toggle was asked, and 2 when the track post followed it.
    ASSERT_EQ(requests.size(), c.posts ? 2u : 1u);
    EXPECT_EQ(serviceOf(requests[0].url), Service::CrashToggle);
    if (c.posts) {
        const auto& post = requests[1];
        EXPECT_EQ(serviceOf(post.url), Service::Track);
        EXPECT_EQ(post.method, "POST");
        bool credential = false;
        // All headers are scanned; one exact Authorization match is enough.
        for (const auto& [field, value] : post.headers) {
            credential = credential || (field == "Authorization" && value == kCrashHeader);
        }
        EXPECT_TRUE(credential);
        ASSERT_TRUE(post.body);
        EXPECT_NE(post.body->find(R"("event":"crash","eventType":"crash")"), std::string::npos);
        // The real newline and tab in the trace must appear as the JSON escapes \n and \t, and the
        // closing brace shows that stackTrace is the body's last field.
        EXPECT_NE(post.body->find(R"("stackTrace":"at main()\n\tat start"})"), std::string::npos)
            << *post.body;
    }

    // The lock is free again and the switch is asked again only after a failed lookup.
    CompletionProbe second;
    // A second report, this time with an empty trace, shows whether the lock was released and
    // whether the toggle value was kept.
    tracker.sendCrashlytics("", FinishedProbe().handler(), second.handler());
    ASSERT_TRUE(second.wait());
    const auto after = services.requests();
    // The first request made after the first report tells the cases apart. In a cached row with 2
    // earlier requests, after[2] is a Track post; in a failed row it is a new CrashToggle lookup.
    const bool askedAgain = after.size() > requests.size() &&
                            serviceOf(after[requests.size()].url) == Service::CrashToggle;
    EXPECT_EQ(askedAgain, !c.toggleCached);
}

// Each generated test is named after its row, such as
// Rows/SendCrashlyticsTable.RequestsAndOutcome/off_finishes_false.
INSTANTIATE_TEST_SUITE_P(Rows, SendCrashlyticsTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SendCrashlytics, CachedOffFinishesAndCompletesBeforeReturning) {
    FakeServices services;
    services.answerWith(Service::CrashToggle, toggleAnswer(false));
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe warmUp;
    // This warm-up caches the crash switch as off; onFinished is null here.
    tracker.sendCrashlytics("x", nullptr, warmUp.handler());
    ASSERT_TRUE(warmUp.wait());

    FinishedProbe finished;
    CompletionProbe done;
    tracker.sendCrashlytics("y", finished.handler(), done.handler());
    // With off cached, onFinished gets false and the completion runs before the call returns, on
    // the caller's thread.
    EXPECT_EQ(finished.value(), false);
    EXPECT_TRUE(done.called());
    EXPECT_EQ(done.thread(), std::this_thread::get_id());
    // The only request is the warm-up's lookup; the second report sends nothing.
    EXPECT_EQ(services.requests().size(), 1u);
}

// With the default fake answers the switch is on, so requests[1] is the post, and its last field
// is an empty string.
TEST(SendCrashlytics, EmptyStackTraceIsSentAsEmptyText) {
    FakeServices services;
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe done;
    tracker.sendCrashlytics("", nullptr, done.handler());
    ASSERT_TRUE(done.wait());
    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_TRUE(requests[1].body);
    EXPECT_NE(requests[1].body->find(R"(,"stackTrace":""})"), std::string::npos);
}

}  // namespace
