// Switch documents and answers that a broken or hostile service might send, served over real
// HTTPS to a real tracker: none of them may crash the process, hold a tracker's queue, or cost
// memory beyond the session's cap. A valid document is a valid document however odd its ignored
// members; an answer too large or too slow is a transport failure, reported and not cached.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/E2eSupport.hpp"
#include "e2e/WireExpectations.hpp"
#include "standin/LoopbackHttpsServer.hpp"
#include "support/RepeatedText.hpp"
#include "tracker/Probes.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace std::chrono_literals;
using namespace zolsolutions;
using standin::LoopbackHttpsServer;
using ::testing::HasSubstr;

// Regex-style route for the GET of any feature_toggle document in any project, so one handler
// answers whichever switch the tracker asks for.
constexpr const char* kTogglePaths = "/v1/projects/.*/documents/feature_toggle/.*";
// Raw member text with no surrounding braces; every document in this file embeds it, so the switch
// reads as on unless the odd parts around it break the reader.
constexpr const char* kOn = R"("fields":{"enabled":{"booleanValue":true}})";

using zoltest::repeated;

// {"junk":<value>,"fields":{"enabled":{"booleanValue":true}}}
std::string onWithIgnored(const std::string& value) {
    // The odd value comes before "fields", so the reader must get past it before reaching the
    // switch; for example, onWithIgnored("1e999") gives
    // {"junk":1e999,"fields":{"enabled":{"booleanValue":true}}}.
    return R"({"junk":)" + value + "," + kOn + "}";
}

// Builds {"m0":0,"m1":1,...} followed by the switch member; count 2 gives
// {"m0":0,"m1":1,"fields":{...}}. Each member ends with a comma, so appending kOn keeps the JSON
// valid.
std::string manyIgnoredMembers(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i) {
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    return text + kOn + "}";
}

// What the document database answers for a switch, however it answers.
using ToggleAnswer = std::function<void(httplib::Response&)>;

// The text is moved into the capture once, so every GET the service answers gets the same body.
ToggleAnswer body(std::string text) {
    return [text = std::move(text)](httplib::Response& response) {
        response.set_content(text, "application/json");
    };
}

// Chunks of a huge ignored string, for as long as the client reads: the document would be valid
// if it ever ended.
ToggleAnswer endlessDocument() {
    // The answer has no length: the chunk provider is called again after each write until it
    // returns false.
    return [](httplib::Response& response) {
        response.set_chunked_content_provider("application/json", [](std::size_t offset,
                                                                     httplib::DataSink& sink) {
            // Built once and shared by every call, 64 KiB of 'x' per chunk.
            static const std::string filler(64 * 1024, 'x');
            // The first chunk opens the "junk" string and never closes it, so no later chunk can
            // end the document.
            if (offset == 0) {
                const std::string head = R"({"fields":{"enabled":{"booleanValue":true}},"junk":")";
                return sink.write(head.data(), head.size());
            }
            // Returning the write result ends the answer only when the write fails, that is, when
            // the client stops reading.
            return sink.write(filler.data(), filler.size());
        });
    };
}

// The two services on loopback, the toggle answered as the test says, the track calls counted.
class HostileService {
  public:
    // Routes are registered before the session is configured. The shared session and the failure
    // reporter stay set until the destructor undoes them, so only one HostileService should live
    // at a time.
    explicit HostileService(ToggleAnswer toggle,
                            std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
        server_.on("GET", kTogglePaths,
                   [toggle = std::move(toggle)](const auto&, httplib::Response& response) {
                       toggle(response);
                   });
        // Track calls always succeed, so any failure reported in these tests comes from the toggle
        // answer.
        server_.on("POST", "/v1/track", [](const auto&, httplib::Response& response) {
            response.set_content("OK", "text/plain");
        });
        platform::SessionConfiguration configuration;
        // The connect rules and CA file come from this server, so the session reaches it over TLS
        // and accepts its certificate.
        configuration.connectTo = server_.connectToRules();
        configuration.caFile = server_.caFile();
        // The drip test lowers this to 1500 ms; the 60 s default leaves the size cap as the only
        // limit the other tests can hit.
        configuration.requestDeadline = deadline;
        platform::configureSharedSession(std::move(configuration));
        // Reports may arrive on the tracker's own threads, hence the mutex around reports_.
        setFailureReporter([this](std::string_view report) {
            std::lock_guard lock(mutex_);
            reports_.emplace_back(report);
        });
    }
    // The reporter captures this, so it is cleared first, before the members it writes to are
    // destroyed.
    ~HostileService() {
        setFailureReporter({});
        platform::configureSharedSession({});
    }

    // Counts only POSTs to /v1/track, ignoring the toggle GETs, however many there were.
    std::size_t trackCalls() const {
        std::size_t count = 0;
        for (const auto& request : server_.requests()) {
            count += request.path() == "/v1/track" ? 1 : 0;
        }
        return count;
    }
    // Returns a copy taken under the lock, safe to inspect while reports may still arrive.
    std::vector<std::string> reports() {
        std::lock_guard lock(mutex_);
        return reports_;
    }

  private:
    LoopbackHttpsServer server_;
    std::mutex mutex_;
    std::vector<std::string> reports_;
};

// True only when the completion arrives within kWait and carries no error. A toggle that fails to
// load is reported, not passed to the completion, so these tests still get true.
bool sendEventAndWait(ZolTracker& tracker) {
    zoltest::CompletionProbe done;
    tracker.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("ok"),
                      done.handler());
    return done.wait(std::chrono::duration_cast<std::chrono::seconds>(zoltest::kWait)) &&
           done.error() == nullptr;
}

struct DocumentCase {
    const char* label;
    // A function, so the large texts are built only when the test runs.
    std::function<std::string()> document;
};

// Lets gtest name a failing case by its label instead of printing a document of hundreds of
// kilobytes.
void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.label;
}

class OddButValidDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

// The odd document must read as on: one track call and no report at all.
TEST_P(OddButValidDocumentTest, TheEventIsSentAndNothingIsReported) {
    HostileService service(body(GetParam().document()));
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");

    ASSERT_TRUE(sendEventAndWait(tracker));

    EXPECT_EQ(service.trackCalls(), 1u);
    EXPECT_THAT(service.reports(), ::testing::IsEmpty());
}

// Deep enough to have overflowed any recursive reader's stack, small enough for the 1 MiB cap.
constexpr std::size_t kDeep = 400'000;

INSTANTIATE_TEST_SUITE_P(
    IgnoredMembers, OddButValidDocumentTest,
    ::testing::Values(
        DocumentCase{"DeeplyNestedArrays",
                     [] { return onWithIgnored(repeated("[", kDeep) + repeated("]", kDeep)); }},
        DocumentCase{"DeeplyNestedObjects",
                     [] {
                         // kDeep / 4 = 100,000 levels of {"a": (5 bytes each) plus 100,000 closing
                         // braces is about 600,000 bytes. The arrays case is 800,000 bytes.
                         return onWithIgnored(repeated(R"({"a":)", kDeep / 4) + "1" +
                                              repeated("}", kDeep / 4));
                     }},
        DocumentCase{"DeepInsideFieldsAndEnabled",
                     [] {
                         // 200,000 brackets each way, placed inside "fields" beside "enabled",
                         // whose own extra member "y" comes before booleanValue.
                         const std::string deep =
                             repeated("[", kDeep / 2) + repeated("]", kDeep / 2);
                         return R"({"fields":{"x":)" + deep +
                                R"(,"enabled":{"y":[[[]]],"booleanValue":true}}})";
                     }},
        DocumentCase{"HugeExponent", [] { return onWithIgnored("1e999"); }},
        DocumentCase{"FiveThousandDigits", [] { return onWithIgnored(repeated("9", 5000)); }},
        DocumentCase{"LoneSurrogate", [] { return onWithIgnored(R"("\ud800")"); }},
        DocumentCase{"SeventyThousandMembers", [] { return manyIgnoredMembers(70'000); }}),
    [](const auto& info) { return std::string(info.param.label); });

// The event's completion still succeeds, but with the switch unread nothing is tracked, and
// exactly one report names both the operation and the cause.
TEST(HostileServicesTest, AnEndlessDocumentIsCutOffAsTooLargeAndReported) {
    HostileService service(endlessDocument());
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");

    ASSERT_TRUE(sendEventAndWait(tracker));

    EXPECT_EQ(service.trackCalls(), 0u);
    const auto reports = service.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("sendEvent failed"));
    EXPECT_THAT(reports[0], HasSubstr("too large"));
}

// Unlike an event, a crash report passes the failure to its completion, and onFinished is never
// called.
TEST(HostileServicesTest, AnEndlessDocumentCostsACrashReportItsSwitchNotTheProcess) {
    HostileService service(endlessDocument());
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");
    zoltest::FinishedProbe finished;
    zoltest::CompletionProbe done;

    tracker.sendCrashlytics("trace", finished.handler(), done.handler());

    ASSERT_TRUE(done.wait());
    EXPECT_NE(done.error(), nullptr) << "the switch could not be read";
    EXPECT_FALSE(finished.value().has_value());
    EXPECT_EQ(service.trackCalls(), 0u);
}

// Only the first toggle GET drips, one space every 100 ms with no end; answered++ > 0 makes every
// later GET a plain on document.
TEST(HostileServicesTest, ADrippingAnswerEndsAtTheDeadlineAndFreesTheTrackersQueue) {
    std::atomic<int> answered{0};
    std::atomic<bool> released{false};
    HostileService service(
        [&](httplib::Response& response) {
            if (answered++ > 0) {
                response.set_content(std::string("{") + kOn + "}", "application/json");
                return;
            }
            response.set_chunked_content_provider(
                "application/json", [&released](std::size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(100ms);
                    // Once released is set, the provider returns false, so the server stops
                    // writing the dripping answer.
                    return !released && sink.write(" ", 1);
                });
        },
        1500ms);
    ZolTracker tracker("s", ZolPlatform::NATIVE_ANDROID, "c", "p");

    ASSERT_TRUE(sendEventAndWait(tracker));
    // Lets the still-running provider stop before the second event's GET.
    released = true;
    // The timeout was not cached as off, so this event asks again, gets on, and is tracked.
    ASSERT_TRUE(sendEventAndWait(tracker)) << "the next operation of the tracker ran";

    // One track call: the first event was never tracked, the second was.
    EXPECT_EQ(service.trackCalls(), 1u);
    const auto reports = service.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("timed out"));
}

}  // namespace
