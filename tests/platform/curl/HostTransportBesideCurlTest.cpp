// A host transport beside the libcurl backend: a task keeps the configuration it was resumed
// under, so tasks in flight finish where they started when the configuration changes.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/HeldHostRequests.hpp"
#include "platform/curl/HttpsSessionFixture.hpp"

namespace {

using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zoltest::Completion;
using zoltest::CompletionProbe;
using zoltest::HeldRequests;
using zoltest::perform;
using zoltest::requestFor;

// The configuration a task runs under is the one current when it was resumed, so a process can
// switch between the interceptor and real HTTPS while tasks are in flight.
TEST(HostTransportBesideCurlTest, ATaskKeepsTheConfigurationItWasResumedUnder) {
    zolsolutions::standin::LoopbackHttpsServer server;
    server.on("GET", ".*", [](const auto&, httplib::Response& response) {
        response.set_content("from the network", "text/plain");
    });
    HeldRequests held;
    UrlSession session(held.configuration());
    CompletionProbe intercepted;
    session
        .dataTaskWithRequest(requestFor(zoltest::kDocumentBase + "a"), intercepted.handler(session))
        ->resume();
    auto pending = held.take();

    session.configure({server.connectToRules(), server.caFile(), {}});
    const Completion overNetwork = perform(session, requestFor(zoltest::kDocumentBase + "b"));
    pending.second({200, "from the interceptor", std::nullopt, true});

    EXPECT_EQ(overNetwork.data, "from the network");
    EXPECT_EQ(intercepted.wait().data, "from the interceptor");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/v1/b");
}

}  // namespace
