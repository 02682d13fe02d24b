// What counts as a URL, and how a request keeps the headers it is given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MutableUrlRequest.hpp"
#include "platform/Url.hpp"

namespace {

using zolsolutions::platform::MutableUrlRequest;
using zolsolutions::platform::Url;

struct UrlCase {
    std::string text;
    bool isUrl;
};

class UrlFromStringTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlFromStringTest, AcceptsOnlyUrlsAndKeepsTheirTextUnchanged) {
    const UrlCase& c = GetParam();
    const auto url = Url::fromString(c.text);
    ASSERT_EQ(url.has_value(), c.isUrl) << c.text;
    if (url) {
        EXPECT_EQ(url->text(), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UrlFromStringTest,
    ::testing::Values(
        UrlCase{.text = "https://zolsolutions.dataplane.rudderstack.com/v1/track", .isUrl = true},
        UrlCase{
            .text =
                "https://firestore.googleapis.com/v1/projects/zol-solutions/databases/(default)/"
                "documents/feature_toggle/analytics_handler",
            .isUrl = true},
        UrlCase{.text = "http://127.0.0.1:8080/x?y=1&z=%20", .isUrl = true},
        UrlCase{.text = "https://host/v1//track", .isUrl = true},  // kept, not normalised
        UrlCase{.text = "https://host/a/../b", .isUrl = true},     // kept, not normalised
        UrlCase{.text = "unknown-scheme://host/x",
                .isUrl = true},  // a URL; fetching it is another matter
        UrlCase{.text = "zolsolutions.dataplane.rudderstack.com/v1/track",
                .isUrl = false},  // no scheme
        UrlCase{.text = "", .isUrl = false}, UrlCase{.text = "::::", .isUrl = false},
        UrlCase{.text = "https://", .isUrl = false},
        UrlCase{.text = "file:///etc/passwd", .isUrl = false},  // no host
        UrlCase{.text = "mailto:someone@example.com", .isUrl = false},
        UrlCase{.text = "https://exa mple.com/", .isUrl = false},
        UrlCase{.text = "https://example.com/a b", .isUrl = false},
        UrlCase{.text = " https://example.com/", .isUrl = false},
        UrlCase{.text = "https://example.com:99999/", .isUrl = false},
        UrlCase{.text = std::string("https://example.com/\0evil", 25), .isUrl = false},
        UrlCase{.text = "https://user:secret@host:8443/x#part", .isUrl = true},
        UrlCase{.text = "https://[::1]:8080/x", .isUrl = true},
        UrlCase{.text = "https://[::1/x", .isUrl = false},
        UrlCase{.text = "https://host:/x", .isUrl = true},  // the scheme's default port
        UrlCase{.text = "https://host:8x/", .isUrl = false},
        UrlCase{.text = "https://ho<st/", .isUrl = false},
        UrlCase{.text = "https://example.com/\x7F", .isUrl = false},
        UrlCase{.text = "https://example.com/\t", .isUrl = false},
        UrlCase{.text = "1https://host/", .isUrl = false},
        UrlCase{.text = "https:/host/x", .isUrl = false}));

TEST(MutableUrlRequestTest, StartsAsAGetWithNothingSet) {
    MutableUrlRequest request(*Url::fromString("https://host/x"));
    EXPECT_EQ(request.httpMethod(), "GET");
    EXPECT_TRUE(request.allHttpHeaderFields().empty());
    EXPECT_FALSE(request.httpBody().has_value());
}

TEST(MutableUrlRequestTest, SettingAFieldAgainReplacesItsValueInPlace) {
    MutableUrlRequest request(*Url::fromString("https://host/x"));
    request.setValueForHttpHeaderField("application/json", "Content-Type");
    request.setValueForHttpHeaderField("", "Authorization");
    request.setValueForHttpHeaderField("text/plain", "content-type");
    const std::vector<std::pair<std::string, std::string>> expected{{"Content-Type", "text/plain"},
                                                                    {"Authorization", ""}};
    EXPECT_EQ(request.allHttpHeaderFields(), expected);
    EXPECT_EQ(request.valueForHttpHeaderField("AUTHORIZATION"), "");
    EXPECT_FALSE(request.valueForHttpHeaderField("Accept").has_value());
}

TEST(MutableUrlRequestTest, AnEmptyBodyIsABodyAndNulloptIsNone) {
    MutableUrlRequest request(*Url::fromString("https://host/x"));
    request.setHttpBody(std::string());
    EXPECT_EQ(request.httpBody(), std::string());
    request.setHttpBody(std::nullopt);
    EXPECT_FALSE(request.httpBody().has_value());
}

}  // namespace
