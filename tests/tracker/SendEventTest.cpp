// What one sendEvent sends, for every kind of toggle answer and API answer, and what it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracker/FakeServices.hpp"
#include "tracker/Probes.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace zolsolutions;
using namespace zoltest;

// This is the exact Authorization value expected on every identify and track post, as opposed to
// toggle lookups.
constexpr const char* kAnalyticsHeader = "Basic UGxhY2Vob2xkZXJLZXlPbmVGb3JUZXN0aW5nMQ==";

// A row gives the toggle answer, the event kind and the answer used for both identify and track.
// It also gives the expected requests of the first event, whether a failure is printed, and
// whether the toggle value is cached.
struct SendEventCase {
    const char* name;
    HostResponse toggle;
    ZolEvent event;
    HostResponse api;
    std::vector<Service> expected;  // requests of the first event, in order
    bool printsFailure;
    bool toggleCached;  // a second event makes no toggle request
};

// Requests are mapped to their services in order, so a whole sequence is checked with one
// comparison.
std::vector<Service> servicesOf(const std::vector<HostRequest>& requests) {
    std::vector<Service> services;
    for (const auto& request : requests) {
        services.push_back(serviceOf(request.url));
    }
    return services;
}

// This returns the first header with the given name. The "<absent>" result differs from every
// value expected below, so a missing header fails those checks.
std::string header(const HostRequest& request, const std::string& field) {
    for (const auto& [name, value] : request.headers) {
        if (name == field)
            return value;
    }
    return "<absent>";
}

// START_SDK and FIRST_OPEN put an identify call before the track call, while IDENTIFY is only
// tracked. A toggle document counts by its content whatever its HTTP status. A missing,
// unparsable, fieldless or unreachable document prints a failure and is not cached, and API errors
// print nothing.
const std::vector<SendEventCase>& cases() {
    using S = Service;
    static const std::vector<SendEventCase> all = {
        {.name = "on_plain_event",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "on_start_sdk_identifies_first",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::START_SDK,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle, S::Identify, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "on_first_open_identifies_first",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::FIRST_OPEN,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle, S::Identify, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "on_identify_event_is_only_tracked",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::IDENTIFY,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "off_sends_nothing",
         .toggle = toggleAnswer(false),
         .event = ZolEvent::START_SDK,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "document_with_status_404_counts",
         .toggle = toggleAnswer(true, 404),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "document_with_status_500_counts",
         .toggle = toggleAnswer(false, 500),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "missing_document_is_a_failure",
         .toggle = answer(
             404,
             R"({"error":{"code":404,"message":"Document \"projects/zol-solutions/databases/(default)/documents/feature_toggle/analytics_handler\" not found.","status":"NOT_FOUND"}})"),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle},
         .printsFailure = true,
         .toggleCached = false},
        {.name = "document_not_json",
         .toggle = answer(200, "Internal error"),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle},
         .printsFailure = true,
         .toggleCached = false},
        {.name = "document_without_fields",
         .toggle = answer(200, R"({"name":"x"})"),
         .event = ZolEvent::START_SDK,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle},
         .printsFailure = true,
         .toggleCached = false},
        {.name = "document_database_unreachable",
         .toggle = transportDown(),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(200, "OK"),
         .expected = {S::AnalyticsToggle},
         .printsFailure = true,
         .toggleCached = false},
        {.name = "api_answers_400",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::SDK_RESULT,
         .api = answer(400, "bad"),
         .expected = {S::AnalyticsToggle, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "api_answers_500",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::START_SDK,
         .api = answer(500, ""),
         .expected = {S::AnalyticsToggle, S::Identify, S::Track},
         .printsFailure = false,
         .toggleCached = true},
        {.name = "api_unreachable",
         .toggle = toggleAnswer(true),
         .event = ZolEvent::SDK_RESULT,
         .api = transportDown(),
         .expected = {S::AnalyticsToggle, S::Track},
         .printsFailure = false,
         .toggleCached = true},
    };
    return all;
}

void PrintTo(const SendEventCase& c, std::ostream* out) {
    *out << c.name;
}

class SendEventTable : public ::testing::TestWithParam<SendEventCase> {};

// Stderr is captured only around the first event, so the printing check sees that event alone.
TEST_P(SendEventTable, RequestsPrintingAndCaching) {
    const SendEventCase& c = GetParam();
    FakeServices services;
    services.answerWith(Service::AnalyticsToggle, c.toggle);
    services.answerWith(Service::Track, c.api);
    // Identify gets the same answer as Track, so the API failure rows cover both calls.
    services.answerWith(Service::Identify, c.api);
    ZolTracker tracker("session-1", ZolPlatform::NATIVE_IOS, "client-1", "person-1");

    ::testing::internal::CaptureStderr();
    CompletionProbe first;
    tracker.sendEvent(c.event, std::make_shared<ZolSDKResultProperties>("ok"), first.handler());
    ASSERT_TRUE(first.wait());
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(first.calls(), 1);
    EXPECT_EQ(first.error(), nullptr) << "handled outcomes complete without an error";
    const auto requests = services.requests();
    EXPECT_EQ(servicesOf(requests), c.expected);
    // Failure rows must print something, and what they print must name sendEvent; all other rows
    // must print nothing.
    EXPECT_EQ(printed.empty(), !c.printsFailure) << printed;
    if (c.printsFailure) {
        EXPECT_NE(printed.find("sendEvent"), std::string::npos) << printed;
    }
    // Toggle lookups are body-less GETs carrying an empty Authorization header. Every other
    // request is a JSON POST carrying the analytics credential.
    for (const auto& request : requests) {
        if (serviceOf(request.url) == Service::AnalyticsToggle) {
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(header(request, "Authorization"), "");
            EXPECT_FALSE(request.body.has_value());
        } else {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(header(request, "Authorization"), kAnalyticsHeader);
            EXPECT_EQ(header(request, "Content-Type"), "application/json");
        }
    }

    // A value is cached for the tracker's life; a failure is not, so the next event asks again.
    CompletionProbe second;
    // The second event is SDK_CLOSED, which never identifies. In a cached row the first request it
    // makes is Track: for on_start_sdk, after[3] is Track, whereas a failed row asks the toggle
    // again first.
    tracker.sendEvent(ZolEvent::SDK_CLOSED, std::make_shared<ZolDefaultProperties>(),
                      second.handler());
    ASSERT_TRUE(second.wait());
    const auto after = servicesOf(services.requests());
    const bool askedAgain =
        after.size() > requests.size() && after[requests.size()] == Service::AnalyticsToggle;
    EXPECT_EQ(askedAgain, !c.toggleCached);
}

// Each generated test is named after its row's name.
INSTANTIATE_TEST_SUITE_P(Rows, SendEventTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The toggle is looked up once and then cached, but every START_SDK sends identify before track,
// which gives 5 requests over two events.
TEST(SendEvent, StartSdkIdentifiesAgainEveryTime) {
    FakeServices services;
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    for (int i = 0; i < 2; ++i) {
        CompletionProbe done;
        tracker.sendEvent(ZolEvent::START_SDK, std::make_shared<ZolDefaultProperties>(),
                          done.handler());
        ASSERT_TRUE(done.wait());
    }
    using S = Service;
    EXPECT_EQ(servicesOf(services.requests()),
              (std::vector<S>{S::AnalyticsToggle, S::Identify, S::Track, S::Identify, S::Track}));
}

// Null properties are refused before anything else: the completion carries invalid_argument before
// sendEvent returns, and not even the toggle lookup is made.
TEST(SendEvent, NullPropertiesAreRefusedWithoutSending) {
    FakeServices services;
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::SDK_RESULT, nullptr, done.handler());
    ASSERT_TRUE(done.called()) << "refused before the call returns";
    EXPECT_THROW(std::rethrow_exception(done.error()), std::invalid_argument);
    EXPECT_TRUE(services.requests().empty());
}

}  // namespace
