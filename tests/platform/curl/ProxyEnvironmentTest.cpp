// The proxy environment variables steer HTTPS requests as they steer curl itself: "https_proxy"
// or "HTTPS_PROXY", else "all_proxy" or "ALL_PROXY", an empty one counting as unset, and the
// hosts of "no_proxy" or "NO_PROXY" going direct; "http_proxy" is not for HTTPS. The session reads
// them once per configuration, so a new configuration takes up a changed environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/CompletionProbe.hpp"
#include "platform/curl/HttpsSessionFixture.hpp"
#include "platform/curl/LoopbackSockets.hpp"

namespace {

using namespace std::chrono_literals;
using zolsolutions::platform::SessionConfiguration;
using zolsolutions::platform::UrlSession;
using zolsolutions::standin::LoopbackHttpsServer;
using zoltest::kDocumentBase;
using zoltest::perform;
using zoltest::requestFor;

// Every variable any case sets is listed, so the fixture clears each one before a test and
// restores it afterwards, including http_proxy.
const std::vector<std::string> kProxyVariables = {
    "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY", "http_proxy"};

// Stands for the proxy's address in the cases below.
constexpr const char* kProxy = "PROXY";

// When throughProxy is true, the request is expected at the silent listener rather than at the
// server.
struct ProxyCase {
    const char* label;
    std::map<std::string, std::string> environment;
    bool throughProxy;
};

/// Clears the proxy variables for a test and puts back what was there.
class ProxyEnvironmentTest : public ::testing::Test {
  protected:
    // Proxy settings from the surrounding environment are saved and removed before any session
    // exists, so they cannot turn a direct case into a proxied one.
    ProxyEnvironmentTest() {
        for (const std::string& name : kProxyVariables) {
            if (const char* value = std::getenv(name.c_str())) {
                saved_[name] = value;
            }
            unsetenv(name.c_str());
        }
        // A successful answer of "direct" shows that the request bypassed the proxy.
        server.on("GET", ".*", [](const auto&, httplib::Response& response) {
            response.set_content("direct", "text/plain");
        });
    }
    // Everything is unset first, so a variable a test set that was not there before is removed,
    // and only then are the saved values put back.
    ~ProxyEnvironmentTest() override {
        for (const std::string& name : kProxyVariables) {
            unsetenv(name.c_str());
        }
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // The placeholder kProxy becomes the silent listener's address; any other value, including the
    // empty string, is set exactly as given.
    void setEnvironment(const std::map<std::string, std::string>& environment) {
        const std::string address = "http://127.0.0.1:" + std::to_string(proxy.port());
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value == kProxy ? address.c_str() : value.c_str(), 1);
        }
    }

    SessionConfiguration configuration() const {
        SessionConfiguration configuration;
        configuration.connectTo = server.connectToRules();
        configuration.caFile = server.caFile();
        // A proxy that never answers holds the request until then.
        configuration.requestDeadline = 1s;
        return configuration;
    }

    LoopbackHttpsServer server;
    zoltest::SilentTcpListener proxy;

  private:
    // Only the variables that were set are stored here, so the ones that were absent stay absent
    // after the test.
    std::map<std::string, std::string> saved_;
};

class ProxyEnvironmentCaseTest : public ProxyEnvironmentTest,
                                 public ::testing::WithParamInterface<ProxyCase> {};

TEST_P(ProxyEnvironmentCaseTest, AnHttpsRequestGoesThroughTheProxyTheEnvironmentNames) {
    setEnvironment(GetParam().environment);
    // The session is built after the environment is changed, because it reads the variables when
    // it takes a configuration.
    UrlSession session(configuration());

    const auto completion = perform(session, requestFor(kDocumentBase + "doc"));

    if (GetParam().throughProxy) {
        EXPECT_TRUE(completion.error);
        // By the time the request has failed, the connection is waiting in the listener's backlog,
        // so acceptOne finds it.
        EXPECT_TRUE(proxy.acceptOne(10s)) << "the proxy was not asked";
        EXPECT_TRUE(server.requests().empty());
    } else {
        ASSERT_FALSE(completion.error) << completion.errorText();
        EXPECT_EQ(completion.data, "direct");
        // A zero timeout only looks once, so this checks that no connection attempt was left
        // queued.
        EXPECT_FALSE(proxy.acceptOne(0ms)) << "the proxy was asked";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ProxyEnvironmentCaseTest,
    ::testing::Values(
        ProxyCase{.label = "None", .environment = {}, .throughProxy = false},
        ProxyCase{
            .label = "HttpsProxy", .environment = {{"https_proxy", kProxy}}, .throughProxy = true},
        ProxyCase{.label = "HttpsProxyUpperCase",
                  .environment = {{"HTTPS_PROXY", kProxy}},
                  .throughProxy = true},
        ProxyCase{
            .label = "AllProxy", .environment = {{"all_proxy", kProxy}}, .throughProxy = true},
        ProxyCase{.label = "EmptyHttpsProxyFallsBackToAllProxy",
                  .environment = {{"https_proxy", ""}, {"ALL_PROXY", kProxy}},
                  .throughProxy = true},
        ProxyCase{
            .label = "NoProxyNamesTheHost",
            .environment = {{"https_proxy", kProxy}, {"no_proxy", "firestore.googleapis.com"}},
            .throughProxy = false},
        ProxyCase{.label = "NoProxyForEveryHost",
                  .environment = {{"https_proxy", kProxy}, {"NO_PROXY", "*"}},
                  .throughProxy = false},
        ProxyCase{.label = "HttpProxyIsNotForHttps",
                  .environment = {{"http_proxy", kProxy}},
                  .throughProxy = false}),
    [](const auto& info) { return std::string(info.param.label); });

// A first request goes straight to the server; after the environment changes, the same session
// goes through the proxy only once it has been given a new configuration.
TEST_F(ProxyEnvironmentTest, ANewConfigurationTakesUpAChangedEnvironment) {
    UrlSession session(configuration());
    ASSERT_FALSE(perform(session, requestFor(kDocumentBase + "doc")).error);

    setEnvironment({{"https_proxy", kProxy}});
    session.configure(configuration());
    const auto completion = perform(session, requestFor(kDocumentBase + "doc"));

    EXPECT_TRUE(completion.error);
    EXPECT_TRUE(proxy.acceptOne(10s)) << "the proxy was not asked";
}

}  // namespace
