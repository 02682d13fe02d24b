// toJsonObject, the toggle documents and ZolHttpResponse through the C interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabi/CTexts.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using zoltest::kNull;
using zoltest::lastError;
using zoltest::taken;

// Top-level type members are removed and the other members keep their order; input that is not a
// JSON object, is malformed, or is NULL is refused with a message.
TEST(ToJsonObject, DropsTypeKeepsOrderAndRefusesWhatIsNotAnObject) {
    struct Case {
        const char* json;
        std::string expected;  // kNull: refused
        std::string message;   // part of the message when refused
    };
    // Trace of the first case: b stays, type is dropped and a stays, giving
    // {"b":1,"a":[true,null]}. In the fourth, z appears twice and keeps its first place with its
    // last value 2, while the inner type stays.
    const std::vector<Case> cases{
        {R"({"b":1,"type":"x","a":[true,null]})", R"({"b":1,"a":[true,null]})", ""},
        {R"({"type":"only"})", "{}", ""},
        {"{}", "{}", ""},
        {R"( {"z":"\u00e9\n","z":2,"y":{"type":"inner stays"}} )",
         R"({"z":2,"y":{"type":"inner stays"}})", ""},
        {R"({"s":"Zo\u00eb \"q\" \\ /"})", "{\"s\":\"Zo\xC3\xAB \\\"q\\\" \\\\ /\"}", ""},
        {R"([{"a":1}])", kNull, "must be a JSON object"},
        {"42", kNull, "must be a JSON object"},
        {R"({"a":1)", kNull, "ZolSerializationError"},
        {R"({"a":1} trailing)", kNull, "ZolSerializationError"},
        {"", kNull, "ZolSerializationError"},
        {"{\"a\":\"\xC3\"}", kNull, "ZolSerializationError"},
        {nullptr, kNull, "json must not be NULL"},
    };
    // taken yields the returned text, or kNull for a NULL result; on success the last error must
    // be empty.
    for (const Case& c : cases) {
        // A NULL input gets the label NULL, since it cannot be printed as text.
        SCOPED_TRACE(c.json != nullptr ? c.json : "NULL");
        EXPECT_EQ(taken(ZolSolutionsZolMapExtensionsKt_toJsonObject(c.json)), c.expected);
        if (c.expected == kNull) {
            EXPECT_NE(lastError().find(c.message), std::string::npos) << lastError();
        } else {
            EXPECT_EQ(lastError(), kNull);
        }
    }
}

// nestedArrays(3) gives "[[[]]]": levels opening brackets followed by as many closing ones.
std::string nestedArrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Values come back as the host wrote them (numbers keep their digits, nested members stay as
// given, any depth), only compact and with strings escaped the library's way.
TEST(ToJsonObject, KeepsValuesAsWrittenAtAnyDepth) {
    struct Case {
        std::string label;
        std::string json;
        std::string expected;  // kNull: refused
        std::string message;   // part of the message when refused
    };
    // 2,000,000 characters nested a million deep, enough to overflow the stack of a parser that
    // recurses once per level.
    const std::string million = nestedArrays(1'000'000);
    // Number cases include 1e999 and a 5000-digit integer, which no double can hold; they come
    // back with their exact digits. In the top-level repeats case, a keeps its first place with
    // the value {"c":3}, b follows, and both type members are dropped.
    const std::vector<Case> cases{
        {.label = "numbers keep their digits",
         .json = R"({"a":1.10,"b":12345678901234567890123})",
         .expected = R"({"a":1.10,"b":12345678901234567890123})",
         .message = ""},
        {.label = "numbers no double holds",
         .json = R"({"n":[-0,1E+2,1e999,-2.50e-999,)" + std::string(5000, '7') + "]}",
         .expected = R"({"n":[-0,1E+2,1e999,-2.50e-999,)" + std::string(5000, '7') + "]}",
         .message = ""},
        {.label = "white space removed at every level",
         .json = " { \"a\" : [ 1 , { \"b\" : null , \"c\" : [ ] } ] ,\n\t\"d\" : { } } ",
         .expected = R"({"a":[1,{"b":null,"c":[]}],"d":{}})",
         .message = ""},
        {.label = "nested members stay as given, type included",
         .json = R"({"a":{"x":1,"x":2,"type":3}})",
         .expected = R"({"a":{"x":1,"x":2,"type":3}})",
         .message = ""},
        {.label = "top-level repeats keep the first place and the last value",
         .json = R"({"type":1,"a":[1],"b":2,"a":{"c":3},"type":4})",
         .expected = R"({"a":{"c":3},"b":2})",
         .message = ""},
        {.label = "escapes rewritten by the library's table",
         .json = R"({"s":"\u0041\/\b\f\n\r\t\u0001\u007f\"\\\u00e9"})",
         .expected = "{\"s\":\"A/\\b\\f\\n\\r\\t\\u0001\x7F\\\"\\\\\xC3\xA9\"}",
         .message = ""},
        {.label = "surrogates: a pair is one character, one alone is U+FFFD",
         .json = R"({"s":"\ud83d\ude00|\ud800|\udc00\ud800x","\udfff":1})",
         .expected = "{\"s\":\"\xF0\x9F\x98\x80|\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBDx\","
                     "\"\xEF\xBF\xBD\":1}",
         .message = ""},
        {.label = "a million nested arrays",
         .json = R"({"deep":)" + million + R"(,"type":"t"})",
         .expected = R"({"deep":)" + million + "}",
         .message = ""},
        {.label = "a million nested arrays never closed",
         .json = R"({"deep":)" + std::string(1'000'000, '['),
         .expected = kNull,
         .message = "ZolSerializationError"},
        {.label = "a million nested arrays as the whole text",
         .json = million,
         .expected = kNull,
         .message = "must be a JSON object (a map), not array"},
        {.label = "malformed text wins over the wrong kind",
         .json = "[1,",
         .expected = kNull,
         .message = "Malformed JSON"},
        {.label = "a string is not a map",
         .json = R"("\ud800")",
         .expected = kNull,
         .message = "not string"},
        {.label = "invalid UTF-8 deep inside",
         .json = "{\"a\":[[{\"b\":\"\xED\xA0\x80\"}]]}",
         .expected = kNull,
         .message = "Malformed JSON"},
    };
    // Each case is labelled in failure output, and the same success and refusal rules as above are
    // checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(taken(ZolSolutionsZolMapExtensionsKt_toJsonObject(c.json.c_str())), c.expected);
        if (c.expected == kNull) {
            EXPECT_NE(lastError().find(c.message), std::string::npos) << lastError();
            // A refusal message stays under 400 characters; with a 2,000,000-character input, a
            // message that quoted the input would fail this.
            EXPECT_LT(lastError().size(), 400u) << "the message quotes no input";
        } else {
            EXPECT_EQ(lastError(), kNull);
        }
    }
}

// Deeply nested or out-of-range content either decodes or is refused with a message; the test
// passes only if the process survives every case.
TEST(FeatureToggleDocuments, HostileDocumentsReadOrFailButNeverCrash) {
    struct Case {
        std::string label;
        std::string json;
        int answer;           // -1: refused
        std::string message;  // part of the message when refused
    };
    const std::string million = nestedArrays(1'000'000);
    const std::vector<Case> cases{
        {.label = "a million levels in an ignored member",
         .json = R"({"junk":)" + million + R"(,"fields":{"enabled":{"booleanValue":true}}})",
         .answer = 1,
         .message = ""},
        {.label = "a million levels inside enabled",
         .json = R"({"fields":{"enabled":{"x":)" + million + R"(,"booleanValue":false}}})",
         .answer = 0,
         .message = ""},
        {.label = "1e999 and a lone surrogate in ignored members",
         .json = R"({"n":1e999,"s":"\ud800","fields":{"enabled":{"booleanValue":true}}})",
         .answer = 1,
         .message = ""},
        {.label = "a million levels in place of fields",
         .json = R"({"fields":)" + million + "}",
         .answer = -1,
         .message = "found an array"},
        {.label = "a million levels never closed",
         .json =
             R"({"fields":{"enabled":{"booleanValue":true}},"x":)" + std::string(1'000'000, '['),
         .answer = -1,
         .message = "Malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZolSolutionsZolFeatureToggleResponse* response =
            ZolSolutionsZolFeatureToggleResponse_fromJsonJson(c.json.c_str());
        // A refused case must return NULL and leave a message containing the expected part.
        if (c.answer < 0) {
            EXPECT_EQ(response, nullptr);
            EXPECT_NE(lastError().find(c.message), std::string::npos) << lastError();
            continue;
        }
        ASSERT_NE(response, nullptr) << lastError();
        // The response hash equals the Boolean hash of its answer: 1231 for true, 1237 for false,
        // as in Java's Boolean.hashCode.
        EXPECT_EQ(ZolSolutionsZolFeatureToggleResponse_hash(response), c.answer ? 1231 : 1237);
        ZolSolutionsZolFeatureToggleResponse_release(response);
    }
}

// Members other than fields.enabled.booleanValue are ignored. A missing level is refused with a
// message naming the record that could not be built, and a string where a boolean belongs is
// refused naming booleanValue.
TEST(FeatureToggleDocuments, FromJsonReadsTheAnswerOrNamesWhatIsMissing) {
    struct Case {
        const char* json;
        int answer;           // -1: refused
        std::string message;  // part of the message when refused
    };
    const std::vector<Case> cases{
        {.json = R"({"fields":{"enabled":{"booleanValue":true}}})", .answer = 1, .message = ""},
        {.json = R"({"name":"n","fields":{"x":1,"enabled":{"booleanValue":false,"y":2}},"z":[]})",
         .answer = 0,
         .message = ""},
        {.json = R"({"fields":{}})",
         .answer = -1,
         .message = "model.featuretoggle.ZolFeatureToggleFields"},
        {.json = R"({"error":{"code":404}})",
         .answer = -1,
         .message = "model.featuretoggle.ZolFeatureToggleResponse"},
        {.json = R"({"fields":{"enabled":{"booleanValue":"true"}}})",
         .answer = -1,
         .message = "booleanValue"},
        {.json = "", .answer = -1, .message = "ZolJsonDecodingError"},
        {.json = "Not Found", .answer = -1, .message = "ZolJsonDecodingError"},
        {.json = nullptr, .answer = -1, .message = "json must not be NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json != nullptr ? c.json : "NULL");
        ZolSolutionsZolFeatureToggleResponse* response =
            ZolSolutionsZolFeatureToggleResponse_fromJsonJson(c.json);
        if (c.answer < 0) {
            EXPECT_EQ(response, nullptr);
            EXPECT_NE(lastError().find(c.message), std::string::npos) << lastError();
            continue;
        }
        ASSERT_NE(response, nullptr) << lastError();
        // Each accessor returns its own handle, which is released separately below.
        ZolSolutionsZolFeatureToggleFields* fields =
            ZolSolutionsZolFeatureToggleResponse_fields(response);
        ZolSolutionsZolBooleanValue* enabled = ZolSolutionsZolFeatureToggleFields_enabled(fields);
        EXPECT_EQ(ZolSolutionsZolBooleanValue_booleanValue(enabled), c.answer == 1);
        EXPECT_EQ(ZolSolutionsZolFeatureToggleResponse_hash(response), c.answer ? 1231 : 1237);
        ZolSolutionsZolBooleanValue_release(enabled);
        ZolSolutionsZolFeatureToggleFields_release(fields);
        ZolSolutionsZolFeatureToggleResponse_release(response);
    }
}

TEST(FeatureToggleDocuments, RecordsBuiltByHandEqualTheDocumentsTheyDescribe) {
    ZolSolutionsZolBooleanValue* on = ZolSolutionsZolBooleanValue_initWithBooleanValue(true);
    // doCopy gives a new value with booleanValue replaced, leaving on unchanged.
    ZolSolutionsZolBooleanValue* off = ZolSolutionsZolBooleanValue_doCopyBooleanValue(on, false);
    ZolSolutionsZolFeatureToggleFields* fields =
        ZolSolutionsZolFeatureToggleFields_initWithEnabled(on);
    ZolSolutionsZolFeatureToggleFields* offFields =
        ZolSolutionsZolFeatureToggleFields_doCopyEnabled(fields, off);
    ZolSolutionsZolFeatureToggleResponse* built =
        ZolSolutionsZolFeatureToggleResponse_initWithFields(fields);
    ZolSolutionsZolFeatureToggleResponse* builtOff =
        ZolSolutionsZolFeatureToggleResponse_doCopyFields(built, offFields);
    ZolSolutionsZolFeatureToggleResponse* read = ZolSolutionsZolFeatureToggleResponse_fromJsonJson(
        R"({"fields":{"enabled":{"booleanValue":true}},"createTime":"t"})");

    EXPECT_TRUE(ZolSolutionsZolFeatureToggleResponse_isEqual(built, read));
    EXPECT_FALSE(ZolSolutionsZolFeatureToggleResponse_isEqual(builtOff, read));
    EXPECT_FALSE(ZolSolutionsZolBooleanValue_isEqual(on, off));
    EXPECT_TRUE(ZolSolutionsZolFeatureToggleFields_isEqual(fields, fields));
    EXPECT_EQ(ZolSolutionsZolBooleanValue_hash(off), 1237);
    EXPECT_EQ(ZolSolutionsZolFeatureToggleFields_hash(fields), 1231);
    EXPECT_EQ(taken(ZolSolutionsZolFeatureToggleResponse_description(read)),
              "ZolFeatureToggleResponse(fields=ZolFeatureToggleFields(enabled=ZolBooleanValue("
              "booleanValue=true)))");
    EXPECT_EQ(taken(ZolSolutionsZolFeatureToggleFields_description(offFields)),
              "ZolFeatureToggleFields(enabled=ZolBooleanValue(booleanValue=false))");
    EXPECT_EQ(taken(ZolSolutionsZolBooleanValue_description(off)),
              "ZolBooleanValue(booleanValue=false)");

    // A NULL part is refused: NULL is returned and the message names the parameter.
    EXPECT_EQ(ZolSolutionsZolFeatureToggleFields_initWithEnabled(nullptr), nullptr);
    EXPECT_NE(lastError().find("enabled must not be NULL"), std::string::npos) << lastError();
    // false is also a valid answer, so only the last error set alongside it marks this call as a
    // failure.
    EXPECT_FALSE(ZolSolutionsZolBooleanValue_booleanValue(nullptr));
    EXPECT_NE(lastError(), kNull) << "a false that is a failure leaves a message";

    // Every handle, whether built, copied or decoded, is released separately.
    ZolSolutionsZolFeatureToggleResponse_release(read);
    ZolSolutionsZolFeatureToggleResponse_release(builtOff);
    ZolSolutionsZolFeatureToggleResponse_release(built);
    ZolSolutionsZolFeatureToggleFields_release(offFields);
    ZolSolutionsZolFeatureToggleFields_release(fields);
    ZolSolutionsZolBooleanValue_release(off);
    ZolSolutionsZolBooleanValue_release(on);
}

// The hash is 31 times the status plus the body's hash, with an absent body counting 0: 31×200+0 =
// 6200, 31×1+0 = 31, and 31×0 plus 97 for body a gives 97.
TEST(HttpResponse, AbsentAndEmptyBodiesDifferInEqualityHashAndPrintedForm) {
    struct Case {
        std::int32_t status;
        const char* body;
        std::int32_t hash;
        std::string printed;
    };
    const std::vector<Case> cases{
        {200, nullptr, 6200, "ZolHttpResponse(statusCode=200, body=null)"},
        {200, "", 6200, "ZolHttpResponse(statusCode=200, body=)"},
        {1, nullptr, 31, "ZolHttpResponse(statusCode=1, body=null)"},
        {0, "a", 97, "ZolHttpResponse(statusCode=0, body=a)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        ZolSolutionsZolHttpResponse* response =
            ZolSolutionsZolHttpResponse_initWithStatusCode_body(c.status, c.body);
        EXPECT_EQ(ZolSolutionsZolHttpResponse_statusCode(response), c.status);
        // An absent body comes back as NULL (kNull), a present body as its text, and neither call
        // sets an error.
        EXPECT_EQ(taken(ZolSolutionsZolHttpResponse_body(response)), c.body ? c.body : kNull);
        EXPECT_EQ(lastError(), kNull);
        EXPECT_EQ(ZolSolutionsZolHttpResponse_hash(response), c.hash);
        EXPECT_EQ(taken(ZolSolutionsZolHttpResponse_description(response)), c.printed);
        ZolSolutionsZolHttpResponse_release(response);
    }
    ZolSolutionsZolHttpResponse* absent =
        ZolSolutionsZolHttpResponse_initWithStatusCode_body(200, nullptr);
    ZolSolutionsZolHttpResponse* empty =
        ZolSolutionsZolHttpResponse_doCopyStatusCode_body(absent, 200, "");
    ZolSolutionsZolHttpResponse* again =
        ZolSolutionsZolHttpResponse_doCopyStatusCode_body(empty, 200, "");
    // An absent body and an empty body are not equal, while two empty bodies are.
    EXPECT_FALSE(ZolSolutionsZolHttpResponse_isEqual(absent, empty));
    EXPECT_TRUE(ZolSolutionsZolHttpResponse_isEqual(empty, again));
    // A NULL response reads as status 0 and leaves a message naming the parameter.
    EXPECT_EQ(ZolSolutionsZolHttpResponse_statusCode(nullptr), 0);
    EXPECT_NE(lastError().find("response must not be NULL"), std::string::npos) << lastError();
    ZolSolutionsZolHttpResponse_release(again);
    ZolSolutionsZolHttpResponse_release(empty);
    ZolSolutionsZolHttpResponse_release(absent);
}

}  // namespace
