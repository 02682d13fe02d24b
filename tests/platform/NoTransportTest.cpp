// A build without a network backend: a request that no host transport takes fails at once, and
// says how to install one; once a host transport is installed, it carries the requests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/CompletionProbe.hpp"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::updateSharedSession;
using zolsolutions::platform::UrlSession;
using zoltest::Completion;
using zoltest::perform;
using zoltest::requestFor;

void expectNoTransport(const Completion& completion) {
    EXPECT_TRUE(completion.onSessionThread);
    EXPECT_FALSE(completion.data);
    EXPECT_EQ(completion.response, nullptr);
    ASSERT_TRUE(completion.error);
    EXPECT_THAT(completion.errorText(), HasSubstr("No transport is configured"));
    EXPECT_THAT(completion.errorText(), HasSubstr("updateSharedSession"));
    EXPECT_THAT(completion.errorText(), HasSubstr("hostTransport"));
}

// The deadline is far beyond the probe's patience: only a failure at once completes in time.
TEST(NoTransportTest, ARequestFailsAtOnceSayingHowToInstallATransport) {
    SessionConfiguration configuration;
    configuration.requestDeadline = 24h;
    UrlSession session(configuration);

    expectNoTransport(perform(session, requestFor("https://firestore.googleapis.com/v1/doc")));
}

TEST(NoTransportTest, TheSharedSessionCarriesRequestsOnlyWhileAHostTransportIsInstalled) {
    zolsolutions::platform::configureSharedSession({});
    expectNoTransport(perform(UrlSession::shared(), requestFor("https://host/before")));

    updateSharedSession([](SessionConfiguration& configuration) {
        configuration.hostTransport = [](HostRequest, HostReply reply) {
            reply({204, std::nullopt, std::nullopt, true});
        };
    });
    EXPECT_EQ(perform(UrlSession::shared(), requestFor("https://host/during")).status(), 204);

    updateSharedSession(
        [](SessionConfiguration& configuration) { configuration.hostTransport = nullptr; });
    expectNoTransport(perform(UrlSession::shared(), requestFor("https://host/after")));
    zolsolutions::platform::configureSharedSession({});
}

}  // namespace
