// A session reuses its curl handles from request to request. Nothing one request set may reach
// the next: every request arrives exactly as it does as the first request of a fresh session,
// whatever went before it on the same connection, and the cap, deadline and trust of the
// configuration current when a task is resumed apply to it, not those of the handle's last use.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/CompletionProbe.hpp"
#include "platform/curl/HttpsSessionFixture.hpp"
#include "standin/SelfSignedCertificate.hpp"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using zolsolutions::platform::MutableUrlRequest;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zolsolutions::standin::LoopbackHttpsServer;
using zolsolutions::standin::RecordedRequest;
using zoltest::kAnalyticsBase;
using zoltest::perform;
using zoltest::requestFor;

using Headers = std::vector<std::pair<std::string, std::string>>;

// label also becomes the request path, so each kind's requests can be told apart on the server.
struct RequestKind {
    const char* label;
    std::string method;
    Headers headers{};
    std::optional<std::string> body{};
};

// Each sets what the others must not inherit: curl's method switches (HEAD's no-body, POST, a
// custom method), a body or none, headers of its own.
const std::vector<RequestKind> kKinds = {
    {.label = "Head", .method = "HEAD"},
    {.label = "LibraryGet",
     .method = "GET",
     .headers = {{"Content-Type", "application/json"}, {"Authorization", ""}}},
    {.label = "GetWithOwnHeaders",
     .method = "GET",
     .headers = {{"X-Extra", "1"}, {"Accept", "text/plain"}, {"Expect", "nothing"}}},
    {.label = "LibraryPost",
     .method = "POST",
     .headers = {{"Content-Type", "application/json"}, {"Authorization", "Basic dGVzdDo="}},
     .body = "{\"event\":\"upload_route_called\"}"},
    {.label = "PostWithoutBody", .method = "POST"},
    {.label = "LargePut", .method = "PUT", .body = std::string(70 * 1024, 'p')},
    {.label = "Delete", .method = "DELETE"},
    {.label = "PatchWithBody", .method = "PATCH", .body = "{}"},
};

// Headers are set in their listed order, with the value first and the field second as the setter
// takes them. An empty optional body means the kind sends none.
MutableUrlRequest build(const RequestKind& kind) {
    auto request = requestFor(kAnalyticsBase + kind.label);
    request.setHttpMethod(kind.method);
    for (const auto& [field, value] : kind.headers) {
        request.setValueForHttpHeaderField(value, field);
    }
    request.setHttpBody(kind.body);
    return request;
}

// What the server saw of one request, without the connection it came on. That lets requests from
// different sessions compare equal with the defaulted operator==.
struct Wire {
    std::string method;
    std::string target;
    Headers headers{};
    std::string body;

    explicit Wire(const RecordedRequest& request)
        : method(request.method),
          target(request.target),
          headers(request.headers),
          body(request.body) {}
    bool operator==(const Wire&) const = default;
};

// Lets gtest print a Wire on failure. The body is shown only by its size, as LargePut's body is 70
// KiB.
std::ostream& operator<<(std::ostream& out, const Wire& wire) {
    out << wire.method << " " << wire.target;
    for (const auto& [field, value] : wire.headers) {
        out << " | " << field << ": " << value;
    }
    return out << " | body of " << wire.body.size() << " bytes";
}

// Reaches the loopback server and trusts its CA, with every limit left at its default.
SessionConfiguration reaching(const LoopbackHttpsServer& server) {
    SessionConfiguration configuration;
    configuration.connectTo = server.connectToRules();
    configuration.caFile = server.caFile();
    return configuration;
}

class TransferReuseTest : public ::testing::Test {
  protected:
    TransferReuseTest() {
        // Builds an alternation of every label, such as "/v1/(Head|LibraryGet|…|PatchWithBody|".
        // The final "|" is then overwritten with ")".
        std::string kindPaths = "/v1/(";
        for (const RequestKind& kind : kKinds) {
            kindPaths += std::string(kind.label) + "|";
        }
        kindPaths.back() = ')';
        // The answer to HEAD has no body to leave behind on the connection either way.
        server.on("HEAD", kindPaths, [](const auto&, httplib::Response&) {});
        for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
            // method points to a string literal, which lives for the whole program, so capturing
            // the pointer is enough.
            server.on(method, kindPaths, [method](const auto&, httplib::Response& response) {
                response.set_content(std::string("answer to ") + method, "text/plain");
            });
        }
    }

    LoopbackHttpsServer server;
};

TEST_F(TransferReuseTest, EveryRequestArrivesAsOnAFreshSessionWhateverWentBeforeIt) {
    // Baselines: each kind on its own fresh session, recording what the server saw and what data
    // came back.
    std::map<std::string, Wire> freshWire;
    std::map<std::string, std::optional<std::string>> freshData;
    for (const RequestKind& kind : kKinds) {
        UrlSession fresh(reaching(server));
        const auto completion = perform(fresh, build(kind));
        ASSERT_FALSE(completion.error) << kind.label << ": " << completion.errorText();
        // Each perform waits for its completion, so the last recorded request is the one just
        // sent.
        freshWire.emplace(kind.label, Wire(server.requests().back()));
        freshData[kind.label] = completion.data;
    }
    // Clearing the log makes received[i] line up with sent[i] below.
    server.clearRequests();

    // Every ordered pair, one after the other on one session.
    UrlSession session(reaching(server));
    // Eight kinds give 64 ordered pairs of 2 requests each, 128 in all. previous carries across
    // pairs, so the first of each pair also follows the last request of the pair before.
    std::vector<std::pair<const RequestKind*, const RequestKind*>> sent;  // (kind, sent after)
    const RequestKind* previous = nullptr;
    for (const RequestKind& first : kKinds) {
        for (const RequestKind& second : kKinds) {
            for (const RequestKind* kind : {&first, &second}) {
                const auto completion = perform(session, build(*kind));
                ASSERT_FALSE(completion.error) << completion.errorText();
                EXPECT_EQ(completion.data, freshData[kind->label])
                    << kind->label << " after " << (previous ? previous->label : "nothing");
                sent.emplace_back(kind, previous);
                previous = kind;
            }
        }
    }

    const auto received = server.requests();
    ASSERT_EQ(received.size(), sent.size());
    std::set<std::size_t> connections;
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& [kind, after] = sent[i];
        // Each request must match its fresh-session baseline exactly, whichever kind went just
        // before it.
        EXPECT_EQ(Wire(received[i]), freshWire.at(kind->label))
            << kind->label << " after " << (after ? after->label : "nothing");
        connections.insert(received[i].connection);
    }
    // One connection throughout: the handles, and the connection, really were reused.
    EXPECT_EQ(connections.size(), 1u);
}

// The same 50-byte answer passes a cap of 1000, fails at 10, and passes again after switching
// back, so each resume must take the cap then in force.
TEST_F(TransferReuseTest, TheCapInForceWhenATaskIsResumedAppliesToTheHandleItGets) {
    server.on("GET", "/v1/fifty", [](const auto&, httplib::Response& response) {
        response.set_content(std::string(50, 'f'), "text/plain");
    });
    SessionConfiguration roomy = reaching(server);
    roomy.maxResponseBytes = 1000;
    SessionConfiguration tight = roomy;
    tight.maxResponseBytes = 10;
    UrlSession session(roomy);

    // This first transfer leaves a handle that was set up under the roomy cap.
    ASSERT_FALSE(perform(session, requestFor(kAnalyticsBase + "fifty")).error);
    session.configure(tight);
    const auto cut = perform(session, requestFor(kAnalyticsBase + "fifty"));
    session.configure(roomy);
    const auto whole = perform(session, requestFor(kAnalyticsBase + "fifty"));

    ASSERT_TRUE(cut.error);
    EXPECT_THAT(cut.errorText(), HasSubstr("too large"));
    ASSERT_FALSE(whole.error) << whole.errorText();
    EXPECT_EQ(whole.data, std::string(50, 'f'));
}

TEST_F(TransferReuseTest, TheDeadlineInForceWhenATaskIsResumedAppliesToTheHandleItGets) {
    std::atomic<bool> released{false};
    server.on("GET", "/v1/slow", [&released](const auto&, httplib::Response& response) {
        // The handler waits up to 300 × 10 ms = 3 s, ten times the hurried 300 ms deadline.
        for (int i = 0; i < 300 && !released; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        response.set_content("late", "text/plain");
    });
    SessionConfiguration patient = reaching(server);
    SessionConfiguration hurried = patient;
    hurried.requestDeadline = 300ms;
    UrlSession session(patient);

    // This first transfer leaves a handle that was set up without the short deadline.
    ASSERT_FALSE(perform(session, requestFor(kAnalyticsBase + "LibraryGet")).error);
    session.configure(hurried);
    const auto completion = perform(session, requestFor(kAnalyticsBase + "slow"));
    released = true;

    ASSERT_TRUE(completion.error);
    EXPECT_THAT(completion.errorText(), HasSubstr("timed out"));
}

TEST_F(TransferReuseTest, AHandleThatTrustedTheServerDoesNotCarryThatTrustIntoAnotherAuthority) {
    // A CA that did not sign the server's certificate, so verifying against it must fail.
    const zolsolutions::standin::SelfSignedCertificate stranger;
    SessionConfiguration trusting = reaching(server);
    SessionConfiguration distrusting = trusting;
    distrusting.caFile = stranger.caFile();
    UrlSession session(trusting);

    // The handle now holds a TLS session with the server that it could resume.
    ASSERT_FALSE(perform(session, requestFor(kAnalyticsBase + "LibraryGet")).error);
    // The refused request must fail verification even though the handle holds a TLS session it
    // could resume.
    session.configure(distrusting);
    const auto refused = perform(session, requestFor(kAnalyticsBase + "LibraryGet"));
    session.configure(trusting);
    const auto accepted = perform(session, requestFor(kAnalyticsBase + "LibraryGet"));

    ASSERT_TRUE(refused.error);
    EXPECT_FALSE(refused.data);
    ASSERT_FALSE(accepted.error) << accepted.errorText();
    // Only the warm-up and the accepted request reached the server as HTTP; the refused one never
    // got that far.
    EXPECT_EQ(server.requests().size(), 2u);
}

// A kept handle remembers what it was set up with, but not a configuration the host has since
// replaced: that one may hold the host's objects (an observer's captures).
TEST_F(TransferReuseTest, KeptHandlesLetGoOfAConfigurationThatWasReplaced) {
    std::atomic<bool> released{false};
    server.on("GET", "/v1/held", [&released](const auto&, httplib::Response& response) {
        for (int i = 0; i < 300 && !released; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        response.set_content("held", "text/plain");
    });
    // hostObject plays the part of something an observer holds: after reset, only the observer's
    // copy keeps the int alive.
    auto hostObject = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = hostObject;
    SessionConfiguration observed = reaching(server);
    observed.observer = [hostObject](const std::string&, const std::string&, long) {};
    hostObject.reset();
    // std::exchange hands the configuration to the session and leaves observed empty, so only the
    // session and its handles can still own the int.
    UrlSession session(std::exchange(observed, SessionConfiguration{}));

    // Two transfers at once, so that two handles are kept afterwards.
    zoltest::CompletionProbe held;
    // The held request waits at the server until released, while quick runs on a second handle, so
    // two handles exist afterwards.
    auto heldTask =
        session.dataTaskWithRequest(requestFor(kAnalyticsBase + "held"), held.handler(session));
    heldTask->resume();
    const auto quick = perform(session, requestFor(kAnalyticsBase + "LibraryGet"));
    released = true;
    ASSERT_FALSE(quick.error) << quick.errorText();
    ASSERT_FALSE(held.wait().error);
    // The int is still alive, because the observed configuration is still held.
    ASSERT_FALSE(watched.expired());

    // After the configuration is replaced and one more transfer runs, neither the session nor any
    // kept handle may still hold the old observer.
    session.configure(reaching(server));
    const auto after = perform(session, requestFor(kAnalyticsBase + "LibraryGet"));
    ASSERT_FALSE(after.error) << after.errorText();
    EXPECT_TRUE(watched.expired());
}

}  // namespace
