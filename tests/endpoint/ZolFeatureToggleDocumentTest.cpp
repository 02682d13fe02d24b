/*
 * Checks ZolFeatureToggleResponse::fromJson on whole documents. A table of readable texts must
 * each give their boolean, and must equal the smallest document with that answer in value, hash
 * and printed form. A table of unreadable texts must each throw ZolJsonDecodingError whose message
 * contains every listed piece. Two further tests check that the error is caught as
 * ZolSerializationError, and that text which is not valid UTF-8 gives a short, printable
 * "Malformed JSON" message. Each table is walked under SCOPED_TRACE, so a failing row is named by
 * its label.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions {
namespace {

using ::testing::HasSubstr;

// A full document shaped like a Firestore read, with the answer on. Both the readable table and
// the printing test use it, and its name, createTime and updateTime members must all drop out of
// the record.
const char* const kFirestoreDocumentOn =
    R"({"name":"projects/zol-solutions/databases/(default)/documents/feature_toggle/)"
    R"(analytics_handler","fields":{"enabled":{"booleanValue":true}},)"
    R"("createTime":"2024-01-01T00:00:00.000000Z","updateTime":"2024-01-02T00:00:00.000000Z"})";

// One readable row: a label for SCOPED_TRACE, the text handed to fromJson, and the boolean
// expected at fields.enabled.booleanValue.
struct ReadableDocument {
    const char* label;
    std::string text;
    bool answer;
};

// Built once, on the first call, in a function-local static. The returned const reference stays
// valid for the rest of the run, so both readable tests walk the same rows without rebuilding
// them.
const std::vector<ReadableDocument>& readableDocuments() {
    static const std::vector<ReadableDocument> documents = {
        {.label = "smallest, on",
         .text = R"({"fields":{"enabled":{"booleanValue":true}}})",
         .answer = true},
        {.label = "smallest, off",
         .text = R"({"fields":{"enabled":{"booleanValue":false}}})",
         .answer = false},
        {.label = "Firestore document", .text = kFirestoreDocumentOn, .answer = true},
        {.label = "Firestore document, off, with further fields",
         .text = R"({"name":"projects/zol-solutions/databases/(default)/documents/feature_toggle/)"
                 R"(crash_handler","fields":{"note":{"stringValue":"paused"},)"
                 R"("enabled":{"booleanValue":false}},"createTime":"2024-01-01T00:00:00Z"})",
         .answer = false},
        {.label = "further members at every level, of every kind",
         .text = R"({"a":null,"fields":{"b":[1,2,{"c":{}}],"enabled":{"x":"y","booleanValue":true,)"
                 R"("z":-1.5e3}},"d":true,"e":{"fields":null}})",
         .answer = true},
        {.label = "white space around and inside",
         .text = " \n\t{ \"fields\" : {\r\n \"enabled\" : { \"booleanValue\" : false } } }\n ",
         .answer = false},
        {.label = "non-ASCII text in an ignored member",
         .text =
             "{\"name\":\"caf\xC3\xA9 \xF0\x9F\x98\x80\",\"fields\":{\"enabled\":{\"booleanValue\":"
             "true}}}",
         .answer = true},
    };
    return documents;
}

// Only the boolean is checked here. The next test checks that nothing else from the text survives
// in the record.
TEST(ZolFeatureToggleDocument, ReadsTheAnswerAndIgnoresUndeclaredMembers) {
    for (const auto& d : readableDocuments()) {
        SCOPED_TRACE(d.label);
        const auto response = ZolFeatureToggleResponse::fromJson(d.text);
        EXPECT_EQ(response.fields().enabled().booleanValue(), d.answer);
    }
}

TEST(ZolFeatureToggleDocument, DocumentsDifferingInIgnoredMembersAreEqualWithEqualHash) {
    for (const auto& d : readableDocuments()) {
        SCOPED_TRACE(d.label);
        // The expected value is the smallest document with this row's answer. Anything the reader
        // kept beyond booleanValue would show up as inequality, a different hash or extra text in
        // toString.
        const auto smallest = ZolFeatureToggleResponse::fromJson(
            d.answer ? R"({"fields":{"enabled":{"booleanValue":true}}})"
                     : R"({"fields":{"enabled":{"booleanValue":false}}})");
        const auto response = ZolFeatureToggleResponse::fromJson(d.text);
        EXPECT_EQ(response, smallest);
        EXPECT_EQ(response.hashCode(), smallest.hashCode());
        EXPECT_EQ(response.toString(), smallest.toString());
    }
}

// The exact printed form has three nested records and none of the document's other members.
TEST(ZolFeatureToggleDocument, FirestoreDocumentPrintsAsItsAnswer) {
    EXPECT_EQ(ZolFeatureToggleResponse::fromJson(kFirestoreDocumentOn).toString(),
              "ZolFeatureToggleResponse(fields=ZolFeatureToggleFields(enabled=ZolBooleanValue("
              "booleanValue=true)))");
}

// messageParts are substrings that must each appear in what(). The rest of the wording is not
// fixed, so it may change without breaking these rows.
struct UnreadableDocument {
    const char* label;
    std::string text;
    std::vector<std::string> messageParts;
};

// The serial names are quoted the way the messages quote them, in single quotes. Paired with a
// path part, they pin down which of the three levels failed.
const std::string kResponse = "'model.featuretoggle.ZolFeatureToggleResponse'";
const std::string kFields = "'model.featuretoggle.ZolFeatureToggleFields'";
const std::string kBoolean = "'model.featuretoggle.ZolBooleanValue'";

// Returned by value because the loop below appends to it. The rows fall into three groups: text
// that is not exactly one JSON document, a required member absent at some level, and a value of
// the wrong kind at some level.
std::vector<UnreadableDocument> unreadableDocuments() {
    std::vector<UnreadableDocument> documents = {
        // Text that is not exactly one JSON document.
        {"empty text", "", {"Malformed JSON", "unexpected end of input"}},
        {"white space only", " \n ", {"Malformed JSON"}},
        {"plain-text error page", "Service Unavailable", {"Malformed JSON"}},
        {"trailing garbage",
         R"({"fields":{"enabled":{"booleanValue":true}}} x)",
         {"Malformed JSON"}},
        {"second document",
         R"({"fields":{"enabled":{"booleanValue":true}}}{})",
         {"Malformed JSON"}},
        {"cut short", R"({"fields":{"enabled":{"booleanValue":true})", {"Malformed JSON"}},
        {"comment", R"({/* on */"fields":{"enabled":{"booleanValue":true}}})", {"Malformed JSON"}},
        {"unquoted literal", R"({"fields":{"enabled":{"booleanValue":True}}})", {"Malformed JSON"}},

        // Required members missing.
        {"Firestore not-found error",
         R"({"error":{"code":404,"message":"Document \"projects/zol-solutions/databases/)"
         R"((default)/documents/feature_toggle/analytics_handler\" not found.",)"
         R"("status":"NOT_FOUND"}})",
         {"Field 'fields' is required for type with serial name " + kResponse +
          ", but it was missing"}},
        {"short error object", R"({"error":{"code":404}})", {"Field 'fields'", kResponse}},
        {"empty object", "{}", {"Field 'fields'", kResponse, "path: $"}},
        {"fields without enabled",
         R"({"fields":{}})",
         {"Field 'enabled' is required for type with serial name " + kFields, "$.fields"}},
        {"enabled without booleanValue",
         R"({"fields":{"enabled":{"stringValue":"true"}}})",
         {"Field 'booleanValue'", kBoolean, "$.fields.enabled"}},
        {"member names are case-sensitive",
         R"({"Fields":{"enabled":{"booleanValue":true}}})",
         {"Field 'fields'", kResponse}},
    };

    // Every value of the wrong kind, at each of the four places.
    const std::vector<std::pair<std::string, std::string>> wrongValues = {
        {"null", "found null"},
        {"0", "found a number"},
        {"[]", "found an array"},
        {R"("true")", "found a string"},
    };
    // Each wrong value is tried at all four places. For "null" the texts are null,
    // {"fields":null}, {"fields":{"enabled":null}} and
    // {"fields":{"enabled":{"booleanValue":null}}}. The first three places need an object and the
    // last needs a boolean, giving 4 × 4 = 16 rows. Where a path part ends in a comma, the comma
    // stops "$" from matching inside "$.fields".
    for (const auto& [value, found] : wrongValues) {
        documents.push_back(
            {"document", value, {"Expected a JSON object", kResponse, "path: $,", found}});
        documents.push_back({"fields",
                             R"({"fields":)" + value + "}",
                             {"Expected a JSON object", kFields, "path: $.fields,", found}});
        documents.push_back({"enabled",
                             R"({"fields":{"enabled":)" + value + "}}",
                             {"Expected a JSON object", kBoolean, "$.fields.enabled,", found}});
        documents.push_back({"booleanValue",
                             R"({"fields":{"enabled":{"booleanValue":)" + value + "}}}",
                             {"Expected a JSON boolean for field 'booleanValue'", kBoolean,
                              "$.fields.enabled.booleanValue", found}});
    }
    // An object is left out of the wrong-value list because it would be accepted at the first
    // three places. It is wrong only at booleanValue, so it is tried only there.
    documents.push_back({"object in place of the boolean",
                         R"({"fields":{"enabled":{"booleanValue":{}}}})",
                         {"Expected a JSON boolean", "found an object"}});
    return documents;
}

// A text that reads is reported together with the record it produced. Any exception other than
// ZolJsonDecodingError escapes the catch, and gtest then records it as a failure.
TEST(ZolFeatureToggleDocument, UnreadableDocumentsFailNamingWhatAndWhere) {
    for (const auto& d : unreadableDocuments()) {
        SCOPED_TRACE(std::string(d.label) + ": " + d.text);
        try {
            const auto response = ZolFeatureToggleResponse::fromJson(d.text);
            ADD_FAILURE() << "read as " << response;
        } catch (const ZolJsonDecodingError& error) {
            for (const auto& part : d.messageParts) {
                EXPECT_THAT(error.what(), HasSubstr(part));
            }
        }
    }
}

// A host that guards its JSON reading with the one JSON error type catches the document's too.
TEST(ZolFeatureToggleDocument, ItsDecodingErrorIsAJsonError) {
    // The four texts cover malformed text, a missing member, text that is not JSON and a value of
    // the wrong kind. Each failure path must therefore throw something EXPECT_THROW accepts as a
    // ZolSerializationError, which includes derived types. Each const char* from the list is
    // copied into its own std::string.
    for (const std::string text : {"", "{}", "Error: Could not connect", R"({"fields":null})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ZolFeatureToggleResponse::fromJson(text), ZolSerializationError);
    }
}

// Untrusted bytes must neither crash the reader nor travel on inside the message.
TEST(ZolFeatureToggleDocument, InvalidUtf8FailsWithAPrintableMessage) {
    // The explicit length of 11 keeps the NUL byte after "na" and the characters that follow it.
    // The const char* constructor would stop at that byte, leaving an unterminated string instead.
    // The last text places its bad byte after 100,000 characters.
    const std::vector<std::string> texts = {
        "{\"name\":\"\xFF\xFE\",\"fields\":{\"enabled\":{\"booleanValue\":true}}}",
        "{\"name\":\"\xED\xA0\x80\",\"fields\":{\"enabled\":{\"booleanValue\":true}}}",
        "{\"fields\":{\"enabled\":{\"booleanValue\":true}}}\xC3",
        std::string("{\"na\0me\":1}", 11),
        "{\"name\":\"" + std::string(100000, 'a') + "\x80\"}",
    };
    for (const auto& text : texts) {
        try {
            ZolFeatureToggleResponse::fromJson(text);
            ADD_FAILURE() << "invalid text was read";
        } catch (const ZolJsonDecodingError& error) {
            const std::string message = error.what();
            EXPECT_THAT(message, HasSubstr("Malformed JSON"));
            // The limit is 1000 bytes, while the last input runs past 100,000 bytes, so the
            // message cannot carry the text along with it.
            EXPECT_LT(message.size(), 1000u);
            // Each byte must lie in 0x20 through 0x7E. This keeps control characters, newlines and
            // any byte copied from the input out of the message.
            for (const char c : message) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int(byte);
            }
        }
    }
}

}  // namespace
}  // namespace zolsolutions
