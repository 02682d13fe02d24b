// The session's limits as a tracker meets them over the host transport: a request the host never
// answers ends at the deadline without holding up the tracker, and an answer over the size cap is
// refused before the tracker reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tracker/FakeServices.hpp"
#include "tracker/Probes.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace std::chrono_literals;
using namespace zolsolutions;
using namespace zoltest;

// Maps recorded requests to their services in order, for comparison with an expected sequence.
std::vector<Service> servicesOf(const std::vector<HostRequest>& requests) {
    std::vector<Service> services;
    for (const auto& request : requests) {
        services.push_back(serviceOf(request.url));
    }
    return services;
}

TEST(HostTransportLimits, ATrackTheHostNeverAnswersEndsAtTheDeadlineAndTheNextEventIsSent) {
    FakeServices services;
    // Shortens the per-request deadline to one second; services' destructor installs an empty
    // configuration afterwards.
    zolsolutions::platform::updateSharedSession(
        [](auto& configuration) { configuration.requestDeadline = 1s; });
    // Held after the constructor's default rules, so the analytics toggle is still answered at
    // once and only track calls wait.
    services.hold(Service::Track);
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");
    CompletionProbe first;
    CompletionProbe second;
    tracker.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("first"),
                      first.handler());
    tracker.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("second"),
                      second.handler());

    // Kept to the end of the test, never answered.
    const HeldRequest unanswered = services.takeHeld();
    // Released only after the first track is held, so the second event's track, sent once the
    // first ends at the deadline, is answered at once.
    services.answerWith(Service::Track, answer(200, "OK"));

    // True only if the first event's completion ran though its request was never answered.
    ASSERT_TRUE(first.wait()) << "the tracker still waits for the host";
    ASSERT_TRUE(second.wait()) << "the next event did not run";
    EXPECT_EQ(first.calls(), 1);
    EXPECT_EQ(first.error(), nullptr) << "an unreachable API is handled like any other";
    const auto requests = services.requests();
    using S = Service;
    // One toggle read serves both events, then the first track, which timed out, then the second.
    ASSERT_EQ(servicesOf(requests), (std::vector<S>{S::AnalyticsToggle, S::Track, S::Track}));
    ASSERT_TRUE(requests[2].body);
    EXPECT_NE(requests[2].body->find("second"), std::string::npos);
    // The only held request was taken above, so none is left queued.
    EXPECT_EQ(services.heldCount(), 0u);
}

/// A switch document that reads "on", padded with a field of its own to `bytes` or a little more.
std::string paddedSwitchDocument(std::size_t bytes) {
    // Built from the unpadded document, so bytes must be at least its size for the subtraction
    // below.
    const std::string document = toggleDocument(true);
    const std::string fields = R"("fields":{)";
    // The padding text is bytes minus the document's size long; the key, quotes and comma around
    // it add a few bytes, hence "a little more".
    const std::string padding =
        R"("padding":{"stringValue":")" + std::string(bytes - document.size(), 'p') + R"("},)";
    std::string padded = document;
    // Inserted just after the opening of fields, as a sibling of enabled, so the document still
    // parses and still reads "on".
    padded.insert(padded.find(fields) + fields.size(), padding);
    return padded;
}

struct SwitchSizeCase {
    const char* name;
    std::size_t documentBytes;
    std::vector<Service> expected;
    // Whether a failure is expected on standard error, where the default reporter prints.
    bool printsFailure;
};

class SwitchDocumentSize : public ::testing::TestWithParam<SwitchSizeCase> {};

// The default cap of 1 MiB applies to every answer, the host's included.
TEST_P(SwitchDocumentSize, AnOversizedDocumentIsRefusedAndTheEventNotSent) {
    const SwitchSizeCase& c = GetParam();
    FakeServices services;
    services.answerWith(Service::AnalyticsToggle,
                        answer(200, paddedSwitchDocument(c.documentBytes)));
    ZolTracker tracker("s", ZolPlatform::NATIVE_IOS, "c", "p");

    ::testing::internal::CaptureStderr();
    CompletionProbe done;
    tracker.sendEvent(ZolEvent::SDK_RESULT, std::make_shared<ZolSDKResultProperties>("ok"),
                      done.handler());
    // The result is kept and asserted only after capture is closed, so a timeout does not leave
    // standard error captured.
    const bool completed = done.wait();
    const std::string printed = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(completed);
    // A refused document still ends the event with no error; the failure is printed instead.
    EXPECT_EQ(done.error(), nullptr);
    EXPECT_EQ(servicesOf(services.requests()), c.expected);
    EXPECT_EQ(printed.empty(), !c.printsFailure) << printed;
    if (c.printsFailure) {
        EXPECT_NE(printed.find("too large"), std::string::npos) << printed;
    }
}

// 512 KiB is 524288 bytes plus a little, under the 1048576-byte cap, so the toggle is read and the
// track sent; 2 MiB is 2097152, over it, so only the toggle request is made.
INSTANTIATE_TEST_SUITE_P(Sizes, SwitchDocumentSize,
                         ::testing::Values(SwitchSizeCase{.name = "HalfAMebibyteIsRead",
                                                          .documentBytes = std::size_t{512} << 10,
                                                          .expected = {Service::AnalyticsToggle,
                                                                       Service::Track},
                                                          .printsFailure = false},
                                           SwitchSizeCase{.name = "TwoMebibytesAreRefused",
                                                          .documentBytes = std::size_t{2} << 20,
                                                          .expected = {Service::AnalyticsToggle},
                                                          .printsFailure = true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
