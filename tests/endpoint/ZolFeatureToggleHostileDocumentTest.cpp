// Documents a hostile or broken service may answer with. Whatever an ignored member holds (any
// depth, any number, any escape, any count) the answer is read; what is malformed stays a failure
// with its message; nothing may crash the reading thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RepeatedText.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"

namespace zolsolutions {
namespace {

using ::testing::HasSubstr;

// The nesting depth and count used for the largest cases, so texts built from it run to a million
// bytes or more.
constexpr std::size_t kMillion = 1'000'000;

using zoltest::repeated;

// Opening brackets followed by the same number of closing ones, a valid array nested that deep.
// For example, 2 gives "[[]]".
std::string deepArrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Openings of an object whose member is "a", then a 0, then one closing brace per level. This is
// valid JSON as long as the openings number `levels`.
std::string deepObjects(std::size_t levels) {
    return repeated(R"({"a":)", levels) + "0" + std::string(levels, '}');
}

// Drops the last byte, here a closing brace, so an otherwise valid text ends one character short.
// The text must not be empty, since pop_back on an empty string is undefined.
std::string withoutLastByte(std::string text) {
    text.pop_back();
    return text;
}

// The smallest readable document with the given answer, as text.
std::string document(bool on) {
    return std::string(R"({"fields":{"enabled":{"booleanValue":)") + (on ? "true" : "false") +
           "}}}";
}

// The smallest document with `ignored` (a value) as an extra member at the top, in "fields" or
// in "enabled", ahead of the member that is read.
enum class Place { kTop, kFields, kEnabled };

// The "junk" member always comes before the member that is read, so the reader has to get past the
// ignored value first. For example, withIgnored(Place::kFields, "1") gives
// {"fields":{"junk":1,"enabled":{"booleanValue":true}}}.
std::string withIgnored(Place place, const std::string& ignored, bool on = true) {
    const std::string flag = on ? "true" : "false";
    switch (place) {
        case Place::kTop:
            return R"({"junk":)" + ignored + R"(,"fields":{"enabled":{"booleanValue":)" + flag +
                   "}}}";
        case Place::kFields:
            return R"({"fields":{"junk":)" + ignored + R"(,"enabled":{"booleanValue":)" + flag +
                   "}}}";
        case Place::kEnabled:
            return R"({"fields":{"enabled":{"junk":)" + ignored + R"(,"booleanValue":)" + flag +
                   "}}}";
    }
    // Reached only for a Place outside its three enumerators. The empty text would then fail as
    // malformed JSON.
    return {};
}

// The label is a std::string here because the labels are built by concatenation.
struct ReadableCase {
    std::string label;
    std::string text;
    bool answer;
};

// Each of the 14 ignored values is tried at all three places, which gives 42 rows, followed by the
// six other rows. The kFields rows expect false, so a reader that lost its place could not pass by
// landing on true.
std::vector<ReadableCase> readableHostileDocuments() {
    const std::vector<std::pair<std::string, std::string>> ignoredValues = {
        {"a million nested arrays", deepArrays(kMillion)},
        {"a million nested objects", deepObjects(kMillion)},
        {"1e999", "1e999"},
        {"-1E-999", "-1E-999"},
        {"a 5,000-digit number", std::string(5000, '9')},
        {"a 5,000-digit fraction with exponent", "-0." + std::string(5000, '7') + "e+99999"},
        {"a lone high surrogate", R"("\ud800")"},
        {"a lone low surrogate", R"("\uDC00")"},
        {"two high surrogates", R"("\ud800\ud800x")"},
        {"every escape", R"("\"\\\/\b\f\n\r\t\u0000\u001F\uFFFF\ud83d\ude00")"},
        {"a member name with a lone surrogate", R"({"\udfff":1})"},
        {"70,000 members", "{" + repeated(R"("member":[1,2.5,"x"],)", 70'000) + R"("end":0})"},
        {"a 4 MiB string", "\"" + std::string(4 << 20, 'x') + "\""},
        {"deep nesting inside a long array",
         "[" + repeated("1,", 100'000) + deepArrays(100'000) + "]"},
    };
    std::vector<ReadableCase> cases;
    // Values such as 1e999 and the 5,000-digit numbers lie beyond the range of a double. The
    // reader has to skip them without failing, because it never needs their value.
    for (const auto& [what, value] : ignoredValues) {
        cases.push_back(
            {.label = "top: " + what, .text = withIgnored(Place::kTop, value), .answer = true});
        cases.push_back({.label = "fields: " + what,
                         .text = withIgnored(Place::kFields, value, false),
                         .answer = false});
        cases.push_back({.label = "enabled: " + what,
                         .text = withIgnored(Place::kEnabled, value),
                         .answer = true});
    }
    // When a member name repeats, the last occurrence is the one read, whatever the earlier one
    // held. In the escaped-name row the escapes spell the three required names. In the large row,
    // substr(1) drops the opening brace of document(true), so the 100,000 members share one object
    // with the real ones.
    const std::vector<ReadableCase> others = {
        {.label = "the last of two fields counts, even after one that cannot be read",
         .text = R"({"fields":null,"fields":{"enabled":{"booleanValue":true}}})",
         .answer = true},
        {.label = "the last of two booleanValues counts",
         .text = R"({"fields":{"enabled":{"booleanValue":true,"booleanValue":false}}})",
         .answer = false},
        {.label = "the last of two enabled counts",
         .text = R"({"fields":{"enabled":[],"enabled":{"booleanValue":true}}})",
         .answer = true},
        {.label = "an escaped member name is the name it stands for",
         .text = R"({"\u0066ields":{"en\u0061bled":{"boolean\u0056alue":true}}})",
         .answer = true},
        {.label = "a leading byte order mark",
         .text = "\xEF\xBB\xBF" + document(false),
         .answer = false},
        {.label = "a document of 1 MiB with 100,000 members",
         .text = "{" + repeated(R"("m":"abc",)", 100'000) + document(true).substr(1),
         .answer = true},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

// Any decoding error is reported with its message. A crash or stack overflow would instead end the
// whole test binary, which is what the million-deep values exercise.
TEST(ZolFeatureToggleHostileDocument, IgnoredMembersOfAnySizeDepthOrNumberAreSkipped) {
    for (const auto& c : readableHostileDocuments()) {
        SCOPED_TRACE(c.label);
        try {
            const auto response = ZolFeatureToggleResponse::fromJson(c.text);
            EXPECT_EQ(response.fields().enabled().booleanValue(), c.answer);
        } catch (const ZolJsonDecodingError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

struct UnreadableCase {
    std::string label;
    std::string text;
    std::vector<std::string> messageParts;
};

// The rows fall into three groups. Oversized or deep values where a record or the boolean belongs,
// which must fail by their kind. Malformed text anywhere, which must be reported even when a
// missing member or a wrong kind comes first. Broken values inside an ignored member, appended
// below.
std::vector<UnreadableCase> unreadableHostileDocuments() {
    const std::string malformed = "Malformed JSON";
    std::vector<UnreadableCase> cases = {
        // Deep nesting where a record or the boolean belongs fails by its kind, not by a crash.
        {"a million arrays in place of fields",
         R"({"fields":)" + deepArrays(kMillion) + "}",
         {"Expected a JSON object", "ZolFeatureToggleFields", "path: $.fields,", "found an array"}},
        {"a million objects in place of the boolean",
         R"({"fields":{"enabled":{"booleanValue":)" + deepObjects(kMillion) + "}}}",
         {"Expected a JSON boolean for field 'booleanValue'", "found an object"}},
        {"1e999 in place of the boolean",
         R"({"fields":{"enabled":{"booleanValue":1e999}}})",
         {"Expected a JSON boolean", "found a number"}},
        {"the last of two fields counts, even when it cannot be read",
         R"({"fields":{"enabled":{"booleanValue":true}},"fields":"x"})",
         {"Expected a JSON object", "path: $.fields,", "found a string"}},
        {"an escaped name that is not the member",
         R"({"fields\u0000":{"enabled":{"booleanValue":true}}})",
         {"Field 'fields' is required", "path: $"}},

        // Malformed text anywhere wins over a missing member or a value of the wrong kind.
        {"a million arrays never closed", std::string(kMillion, '['), {malformed, "end of input"}},
        {"a million objects, one closing brace short",
         withoutLastByte(withIgnored(Place::kTop, deepObjects(kMillion))),
         {malformed}},
        {"missing member, then trailing text", R"({"error":{"code":404}} x)", {malformed}},
        {"value of the wrong kind, then a bad escape further on",
         R"({"fields":null,"later":"\x"})",
         {malformed, "invalid escape"}},
        {"deep nesting then a syntax error at the very end",
         R"({"error":)" + deepArrays(kMillion) + ",}",
         {malformed}},
    };
    // Broken values in an ignored member: the grammar is checked even where nothing is read.
    const std::vector<std::string> brokenValues = {
        "01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "1e+",
        "0x10",
        "NaN",
        "Infinity",
        "-0.e1",
        "tru",
        "nul",
        "True",
        R"("\x")",
        R"("\u12")",
        R"("\U0041")",
        "\"a\tb\"",
        "\"a\nb\"",
        "'x'",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\"1}",
        "{a:1}",
        "[1 2]",
        "\"\xC0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xED\xB0\x80\"",
        "\"\x80\"",
        "/* c */1",
        "[1]]",
        "\"\xE2\x82\"",
    };
    // Each broken value is placed in "fields" ahead of "enabled". Reading "enabled" on its own
    // would succeed, so these fail only if the grammar of the whole text is checked.
    for (const auto& value : brokenValues) {
        cases.push_back(
            {"ignored value " + value, withIgnored(Place::kFields, value), {malformed}});
    }
    return cases;
}

TEST(ZolFeatureToggleHostileDocument, MalformedTextAndUnreadableMembersStillFail) {
    for (const auto& c : unreadableHostileDocuments()) {
        SCOPED_TRACE(c.label);
        try {
            const auto response = ZolFeatureToggleResponse::fromJson(c.text);
            ADD_FAILURE() << "read as " << response;
        } catch (const ZolJsonDecodingError& error) {
            const std::string message = error.what();
            for (const auto& part : c.messageParts) {
                EXPECT_THAT(message, HasSubstr(part));
            }
            // Inputs here reach megabytes, so staying under 400 bytes shows that the message
            // quotes none of them.
            EXPECT_LT(message.size(), 400u) << "the message quotes no input";
        }
    }
}

// Where a message points into a long document, it says where, so that a broken answer can be
// found in a captured body.
TEST(ZolFeatureToggleHostileDocument, MalformedTextIsLocatedByLineAndColumn) {
    // The second line holds two spaces, then "fields", a colon, a space, a brace, "enabled", a
    // colon, a space, a brace, "booleanValue", a colon and a space. That is 41 characters, so the
    // bad literal starts at column 42, counted from 1 after the newline.
    const std::string text = "{\n  \"fields\": {\"enabled\": {\"booleanValue\": tru}}}";
    try {
        ZolFeatureToggleResponse::fromJson(text);
        ADD_FAILURE() << "read";
    } catch (const ZolJsonDecodingError& error) {
        EXPECT_THAT(error.what(), HasSubstr("line 2, column 42"));
    }
}

}  // namespace
}  // namespace zolsolutions
