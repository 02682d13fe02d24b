// What a request looks like when it reaches a real HTTPS server: request line, headers and body
// bytes exactly as set, nothing added that was not asked for beyond what HTTP needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/curl/HttpsSessionFixture.hpp"

namespace {

using zoltest::HttpsSessionTest;
using zoltest::kAnalyticsBase;
using zoltest::kDocumentBase;
using zoltest::requestFor;

// Collects the header names in the order the server recorded them, keeping any repeats, so a test
// can check both which fields went out and in what order.
std::vector<std::string> fieldNames(const zolsolutions::standin::RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& header : request.headers) {
        names.push_back(header.first);
    }
    return names;
}

// The only body-free case with headers set: the empty Authorization value must still reach the
// wire, and with no body there must be neither Content-Length nor Transfer-Encoding.
TEST_F(HttpsSessionTest, AGetCarriesBothHeadersTheEmptyOneIncludedAndNoBody) {
    answerAll("GET", "{}");
    auto request = requestFor(kDocumentBase + "projects/p/databases/(default)/documents/t/x");
    request.setHttpMethod("GET");
    request.setValueForHttpHeaderField("application/json", "Content-Type");
    // Set explicitly to the empty string, which the test expects to arrive as a present but empty
    // field rather than being dropped.
    request.setValueForHttpHeaderField("", "Authorization");

    const auto completion = send(std::move(request));

    ASSERT_FALSE(completion.error) << completion.errorText();
    EXPECT_EQ(completion.status(), 200);
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    const auto& wire = received.front();
    EXPECT_EQ(wire.method, "GET");
    EXPECT_EQ(wire.target, "/v1/projects/p/databases/(default)/documents/t/x");
    // Reached through connect-to: the server still sees the service's own name.
    EXPECT_EQ(wire.header("Host"), "firestore.googleapis.com");
    EXPECT_EQ(wire.header("Content-Type"), "application/json");
    EXPECT_EQ(wire.header("Authorization"), "");
    // Accept is the one field the test allows beyond Host and the fields set here.
    EXPECT_EQ(wire.header("Accept"), "*/*");
    EXPECT_FALSE(wire.header("Content-Length"));
    EXPECT_FALSE(wire.header("Transfer-Encoding"));
    EXPECT_TRUE(wire.body.empty());
    // Host and Accept come first, then the two fields set, in the order they were set above; any
    // extra field the session added would make this comparison fail.
    const std::vector<std::string> expectedFields{"Host", "Accept", "Content-Type",
                                                  "Authorization"};
    EXPECT_EQ(fieldNames(wire), expectedFields);
}

TEST_F(HttpsSessionTest, AValueOfOnlyWhiteSpaceIsSentAsAnEmptyHeaderNotDropped) {
    answerAll("GET");
    auto request = requestFor(kDocumentBase + "x");
    request.setValueForHttpHeaderField(" \t ", "Authorization");
    ASSERT_FALSE(send(std::move(request)).error);
    // at(0) throws when nothing was recorded, so a missing request fails the test instead of
    // reading past the end.
    EXPECT_EQ(server.requests().at(0).header("Authorization"), "");
}

// The label becomes the test name through the generator below, so each label must be a unique
// identifier.
struct BodyCase {
    const char* label;
    std::string body;
};

class HttpsBodyTest : public HttpsSessionTest, public ::testing::WithParamInterface<BodyCase> {};

// The same POST is sent with each body, and the server must get exactly those bytes back out.
TEST_P(HttpsBodyTest, APostDeliversTheBodyBytesUnchanged) {
    answerAll("POST");
    auto request = requestFor(kAnalyticsBase + "track");
    request.setHttpMethod("POST");
    request.setValueForHttpHeaderField("application/json", "Content-Type");
    request.setValueForHttpHeaderField("Basic dGVzdDo=", "Authorization");
    request.setHttpBody(GetParam().body);

    const auto completion = send(std::move(request));

    ASSERT_FALSE(completion.error) << completion.errorText();
    EXPECT_EQ(completion.data, "OK");
    const auto wire = server.requests().at(0);
    EXPECT_EQ(wire.method, "POST");
    EXPECT_EQ(wire.target, "/v1/track");
    EXPECT_EQ(wire.header("Host"), "zolsolutions.dataplane.rudderstack.com");
    EXPECT_EQ(wire.header("Authorization"), "Basic dGVzdDo=");
    EXPECT_EQ(wire.header("Content-Type"), "application/json");
    // The length counts bytes, not characters: the Large case is 300 * 1024 'x' plus the two bytes
    // of one UTF-8 character, so 307202.
    EXPECT_EQ(wire.header("Content-Length"), std::to_string(GetParam().body.size()));
    // Waiting for "100 Continue" would stall every large body by a second or more.
    EXPECT_FALSE(wire.header("Expect"));
    EXPECT_EQ(wire.body, GetParam().body);
}

// Empty checks a POST with a zero-length body, NonAscii checks multi-byte UTF-8 of up to four
// bytes per character, and Large checks a body big enough to have waited on "100 Continue".
INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpsBodyTest,
    ::testing::Values(BodyCase{"Empty", ""},
                      BodyCase{"NonAscii",
                               "{\"name\":\"Zo\xC3\xAB \xE2\x9C\x93 \xE6\x97\xA5\xE6"
                               "\x9C\xAC \xF0\x9F\x98\x80\"}"},
                      BodyCase{"Large", std::string(300 * 1024, 'x') + "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.label); });

// base and path are joined as plain strings, and target is the request target the server must see.
struct TargetCase {
    std::string base;
    std::string path;
    std::string target;
};

class HttpsTargetTest : public HttpsSessionTest,
                        public ::testing::WithParamInterface<TargetCase> {};

// Nothing is normalised: a doubled slash, a ".." segment and a percent escape must all arrive
// exactly as written.
TEST_P(HttpsTargetTest, TheUrlGoesOnTheWireAsConcatenatedWithNothingNormalised) {
    answerAll("POST");
    auto request = requestFor(GetParam().base + GetParam().path);
    request.setHttpMethod("POST");
    ASSERT_FALSE(send(std::move(request)).error);
    EXPECT_EQ(server.requests().at(0).target, GetParam().target);
}

// The /v1/ prefix comes from the base, and the path is appended verbatim; the sequential test
// below reuses this table.
const std::vector<TargetCase> kTargets = {
    {kAnalyticsBase, "track", "/v1/track"},
    {kAnalyticsBase, "/track", "/v1//track"},
    {kAnalyticsBase, "../track", "/v1/../track"},
    {kDocumentBase, "doc?mask=a%20b", "/v1/doc?mask=a%20b"},
};

// No name generator here, so the cases are numbered from 0 in table order.
INSTANTIATE_TEST_SUITE_P(Urls, HttpsTargetTest, ::testing::ValuesIn(kTargets));

// A handle kept for the next request of the same kind keeps the URL parsed; a new URL must
// replace it, and going back to an earlier URL must not send the one in between.
TEST_F(HttpsSessionTest, EachUrlOfRequestsOfOneKindInTurnGoesOnTheWireAsGiven) {
    answerAll("POST");
    std::vector<std::string> expected;
    // Two rounds, so the second one returns from the last URL to the first one and then walks back
    // through the earlier ones.
    for (int round = 0; round < 2; ++round) {
        for (const TargetCase& target : kTargets) {
            auto request = requestFor(target.base + target.path);
            request.setHttpMethod("POST");
            ASSERT_FALSE(send(std::move(request)).error);
            expected.push_back(target.target);
        }
    }
    std::vector<std::string> targets;
    // Each send waits for its completion before the next starts, so arrival order equals send
    // order.
    for (const auto& request : server.requests()) {
        targets.push_back(request.target);
    }
    EXPECT_EQ(targets, expected);
}

// A nullopt body means no body at all, which is not the same as an empty one.
struct MethodCase {
    std::string method;
    std::optional<std::string> body;
    std::optional<std::string> contentLength;  // nullopt: no such header
};

class HttpsMethodTest : public HttpsSessionTest,
                        public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpsMethodTest, TheMethodTextIsSentUnchangedWithExactlyTheBodySet) {
    const MethodCase& c = GetParam();
    answerAll(c.method);
    auto request = requestFor(kAnalyticsBase + "resource");
    request.setHttpMethod(c.method);
    // The optional is passed as it stands, so the nullopt cases send no body.
    request.setHttpBody(c.body);

    const auto completion = send(std::move(request));

    ASSERT_FALSE(completion.error) << completion.errorText();
    EXPECT_EQ(completion.status(), 200);
    const auto wire = server.requests().at(0);
    EXPECT_EQ(wire.method, c.method);
    EXPECT_EQ(wire.header("Content-Length"), c.contentLength);
    // None was set, so none is sent: not even curl's form type for a request with a body.
    EXPECT_FALSE(wire.header("Content-Type"));
    EXPECT_EQ(wire.body, c.body.value_or(""));
}

// A POST without a body still declares Content-Length 0, while GET and DELETE declare nothing;
// "{\"a\":1}" is 7 bytes and "{}" is 2.
INSTANTIATE_TEST_SUITE_P(Methods, HttpsMethodTest,
                         ::testing::Values(MethodCase{"GET", std::nullopt, std::nullopt},
                                           MethodCase{"POST", std::nullopt, "0"},
                                           MethodCase{"PUT", "{\"a\":1}", "7"},
                                           MethodCase{"PATCH", "{}", "2"},
                                           MethodCase{"DELETE", std::nullopt, std::nullopt}));

}  // namespace
