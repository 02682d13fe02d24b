// The host transport: it sees each request as it was set, may answer from any thread at any later
// time, and its answer still completes the task on the session's thread, once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/CompletionProbe.hpp"
#include "platform/HeldHostRequests.hpp"

namespace {

using zoltest::HeldRequests;

using namespace std::chrono_literals;
using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;
using zolsolutions::platform::HttpUrlResponse;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zoltest::Completion;
using zoltest::CompletionProbe;
using zoltest::perform;
using zoltest::requestFor;

// Checks that the host sees the method, URL, headers and body exactly as set. An answer given
// later from a thread the test created must still complete the task on the session's thread.
TEST(HostTransportTest, SeesTheRequestAsSetAndItsLateReplyFromAnotherThreadCompletesOnTheSession) {
    HeldRequests held;
    UrlSession session(held.configuration());
    auto request = requestFor("https://zolsolutions.dataplane.rudderstack.com/v1/track");
    request.setHttpMethod("POST");
    // setValueForHttpHeaderField takes the value first and the field name second.
    request.setValueForHttpHeaderField("text/plain", "Content-Type");
    // An empty value is still set; the host is expected to see Authorization with "".
    request.setValueForHttpHeaderField("", "Authorization");
    // A name that differs only in case replaces the earlier value. The expected list keeps the
    // first spelling, "Content-Type", at its first position, with the new value.
    request.setValueForHttpHeaderField("application/json", "content-type");
    // The body carries two non-ASCII UTF-8 bytes, which must reach the host unchanged.
    request.setHttpBody("{\"a\":\"\xC3\xA9\"}");
    CompletionProbe probe;
    session.dataTaskWithRequest(std::move(request), probe.handler(session))->resume();

    // Blocks, for up to 30 s, until the session hands the request to the transport.
    auto [seen, reply] = held.take();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.url, "https://zolsolutions.dataplane.rudderstack.com/v1/track");
    const std::vector<std::pair<std::string, std::string>> expectedHeaders{
        {"Content-Type", "application/json"}, {"Authorization", ""}};
    // Compares the whole list, so header order matters as well as content.
    EXPECT_EQ(seen.headers, expectedHeaders);
    EXPECT_EQ(seen.body, "{\"a\":\"\xC3\xA9\"}");
    std::thread::id replier;
    // replier is written inside the thread and read only after join, so no lock is needed.
    std::thread([&replier, reply = std::move(reply)] {
        replier = std::this_thread::get_id();
        // Positional fields: status 201, body "created", no error description, and an HTTP
        // response.
        reply(HostResponse{201, "created", std::nullopt, true});
    }).join();

    const Completion completion = probe.wait();
    EXPECT_TRUE(completion.onSessionThread);
    // The completion ran neither on the replying thread nor on the test's thread, only on the
    // session's own.
    EXPECT_NE(completion.thread, replier);
    EXPECT_NE(completion.thread, std::this_thread::get_id());
    EXPECT_EQ(completion.status(), 201);
    EXPECT_EQ(completion.data, "created");
    EXPECT_FALSE(completion.error);
}

TEST(HostTransportTest, ARequestWithoutABodyIsSeenWithoutOne) {
    HeldRequests held;
    UrlSession session(held.configuration());
    // The handler is left empty; this test checks only what the host receives.
    session.dataTaskWithRequest(requestFor("https://firestore.googleapis.com/v1/doc"), {})
        ->resume();
    // take returns a pair, and .first is the request. A request built without setHttpBody must
    // reach the host with no body at all, not an empty one.
    EXPECT_FALSE(held.take().first.body.has_value());
}

// Every post in this chain comes from the session's own thread: the task started from a
// handler, and the interceptor's reply made inside the interception. None of them wakes the
// session, so if it waited before looking at its queue again, each link would cost a full idle
// wait and the chain would not finish within the probe's patience.
TEST(HostTransportTest, WorkPostedFromTheSessionThreadIsTakenWithoutWaiting) {
    SessionConfiguration configuration;
    configuration.hostTransport = [](HostRequest, HostReply reply) {
        // Replying inside the transport makes each answer a post from the session's own thread.
        reply(HostResponse{200, "OK", std::nullopt, true});
    };
    UrlSession session(configuration);
    // With 40 links, even a short idle wait per link would add up past the probe's patience.
    constexpr int kChain = 40;
    CompletionProbe last;
    // startLink captures itself by reference. Each link only starts the next task and returns, so
    // the chain does not deepen the stack.
    std::function<void(int)> startLink = [&](int link) {
        // Only the last link reports to the probe. Every earlier link's handler starts the link
        // after it.
        auto handler = link + 1 == kChain ? last.handler(session)
                                          : [&, link](auto, auto, auto) { startLink(link + 1); };
        session
            .dataTaskWithRequest(requestFor("https://host/" + std::to_string(link)),
                                 std::move(handler))
            ->resume();
    };

    startLink(0);

    const Completion completion = last.wait();
    EXPECT_TRUE(completion.onSessionThread);
    EXPECT_EQ(completion.status(), 200);
}

// One way a host can answer, and the completion it must become. status is -1 whenever no HTTP
// response exists.
struct ReplyCase {
    const char* label;
    HostResponse reply;
    std::optional<std::string> data;
    std::int64_t status;  // -1: no HTTP response
    bool hasResponse;
    std::optional<std::string> error;
};

class HostReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(HostReplyTest, TheReplyBecomesTheCompletion) {
    const ReplyCase& c = GetParam();
    SessionConfiguration configuration;
    // Every request gets the same answer, copied from the case.
    configuration.hostTransport = [&c](HostRequest, HostReply reply) { reply(c.reply); };
    UrlSession session(configuration);

    const Completion completion = perform(session, requestFor("https://host/x"));

    EXPECT_TRUE(completion.onSessionThread);
    EXPECT_EQ(completion.data, c.data);
    EXPECT_EQ(completion.status(), c.status);
    // Needed besides status: the NotHttp case has a response but a status of -1.
    EXPECT_EQ(completion.response != nullptr, c.hasResponse);
    EXPECT_EQ(completion.error.has_value(), c.error.has_value());
    if (c.error) {
        EXPECT_EQ(completion.errorText(), *c.error);
    }
}

// TransportError shows that an error description overrides a 200 status and a body: the data and
// response are both dropped. TransportErrorWithoutText shows that an empty description becomes the
// generic text.
INSTANTIATE_TEST_SUITE_P(
    Replies, HostReplyTest,
    ::testing::Values(
        ReplyCase{.label = "HttpWithBody",
                  .reply = {.statusCode = 404,
                            .body = "{\"e\":1}",
                            .errorDescription = std::nullopt,
                            .httpResponse = true},
                  .data = "{\"e\":1}",
                  .status = 404,
                  .hasResponse = true,
                  .error = std::nullopt},
        ReplyCase{.label = "HttpWithoutData",
                  .reply = {.statusCode = 200,
                            .body = std::nullopt,
                            .errorDescription = std::nullopt,
                            .httpResponse = true},
                  .data = std::nullopt,
                  .status = 200,
                  .hasResponse = true,
                  .error = std::nullopt},
        ReplyCase{.label = "NotHttp",
                  .reply = {.statusCode = 200,
                            .body = "bytes",
                            .errorDescription = std::nullopt,
                            .httpResponse = false},
                  .data = "bytes",
                  .status = -1,
                  .hasResponse = true,
                  .error = std::nullopt},
        ReplyCase{.label = "TransportError",
                  .reply = {.statusCode = 200,
                            .body = "ignored",
                            .errorDescription = "Could not resolve host: firestore.googleapis.com",
                            .httpResponse = true},
                  .data = std::nullopt,
                  .status = -1,
                  .hasResponse = false,
                  .error = "Could not resolve host: firestore.googleapis.com"},
        ReplyCase{.label = "TransportErrorWithoutText",
                  .reply = {.statusCode = 200,
                            .body = std::nullopt,
                            .errorDescription = "",
                            .httpResponse = true},
                  .data = std::nullopt,
                  .status = -1,
                  .hasResponse = false,
                  .error = "The request failed for an unknown reason"}),
    [](const auto& info) { return std::string(info.param.label); });

// Unlike ContractCase, these rows give their own transport functions, and they check only the
// status or the complaint.
struct MisbehaviourCase {
    const char* label;
    std::function<void(HostRequest, HostReply)> hostTransport;
    std::optional<std::int64_t> status;  // nullopt: the task fails
    const char* complaint;
};

class MisbehavingHostTransportTest : public ::testing::TestWithParam<MisbehaviourCase> {};

TEST_P(MisbehavingHostTransportTest, TheTaskStillCompletesExactlyOnce) {
    const MisbehaviourCase& c = GetParam();
    SessionConfiguration configuration;
    configuration.hostTransport = c.hostTransport;
    UrlSession session(configuration);
    CompletionProbe probe;
    session.dataTaskWithRequest(requestFor("https://host/x"), probe.handler(session))->resume();

    const Completion completion = probe.wait();
    // Runs after the first completion on the same session. A second completion of the first task
    // would be recorded before this returns, so the count below catches it.
    perform(session, requestFor("https://host/barrier"));

    // Exactly one call, even for the rows that reply twice or reply and then throw.
    EXPECT_EQ(probe.calls(), 1);
    EXPECT_TRUE(completion.onSessionThread);
    if (c.status) {
        EXPECT_EQ(completion.status(), *c.status);
    } else {
        ASSERT_TRUE(completion.error);
        EXPECT_THAT(completion.errorText(), ::testing::HasSubstr(c.complaint));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Interceptors, MisbehavingHostTransportTest,
    ::testing::Values(MisbehaviourCase{.label = "RepliesTwice",
                                       .hostTransport =
                                           [](HostRequest, HostReply reply) {
                                               // The first answer wins: the case expects 201. The
                                               // second reply, a 500, must change nothing.
                                               reply({201, "first", std::nullopt, true});
                                               reply({500, "second", std::nullopt, true});
                                           },
                                       .status = 201,
                                       .complaint = ""},
                      MisbehaviourCase{.label = "DropsTheReply",
                                       .hostTransport = [](HostRequest, HostReply) {},
                                       .status = std::nullopt,
                                       .complaint = "without answering"},
                      MisbehaviourCase{.label = "Throws",
                                       .hostTransport =
                                           [](HostRequest request, HostReply reply) {
                                               // The barrier is answered with a default-built
                                               // response, so perform can finish. Every other
                                               // request throws.
                                               if (request.url.ends_with("/barrier")) {
                                                   reply({});
                                                   return;
                                               }
                                               throw std::runtime_error("interceptor fault");
                                           },
                                       .status = std::nullopt,
                                       .complaint = "interceptor fault"},
                      MisbehaviourCase{.label = "RepliesThenThrows",
                                       .hostTransport =
                                           [](HostRequest, HostReply reply) {
                                               // The reply comes before the throw, so the task
                                               // keeps status 202 and does not fail.
                                               reply({202, std::nullopt, std::nullopt, true});
                                               throw std::runtime_error("late fault");
                                           },
                                       .status = 202,
                                       .complaint = ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HostTransportTest, ConfigureSharedSessionAppliesToTheSharedSession) {
    SessionConfiguration configuration;
    configuration.hostTransport = [](HostRequest request, HostReply reply) {
        reply({200, "intercepted " + request.method, std::nullopt, true});
    };
    // Replaces the shared session's configuration for this test only.
    zolsolutions::platform::configureSharedSession(std::move(configuration));
    const Completion completion = perform(UrlSession::shared(), requestFor("https://host/x"));
    // Resets the shared session to a default configuration, so later users of the shared session
    // do not reach this transport.
    zolsolutions::platform::configureSharedSession({});
    // The body echoes the method the host saw, showing that a request from requestFor reaches the
    // host as GET.
    EXPECT_EQ(completion.data, "intercepted GET");
    EXPECT_TRUE(completion.onSessionThread);
}

}  // namespace
