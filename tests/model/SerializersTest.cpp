// Writing and reading records through the serializers: read-back, unknown members, missing and
// ill-typed members, the closed family with its "type" discriminator, and the module's checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelFixture.hpp"
#include "serialization/ZolClosedFamilySerializer.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "support/TreeRendering.hpp"
#include "zolsolutions/model/properties/ZolAPIResponseProperties.hpp"
#include "zolsolutions/model/properties/ZolAppIdentifiedProperties.hpp"
#include "zolsolutions/model/properties/ZolDefaultProperties.hpp"
#include "zolsolutions/model/properties/ZolDeviceDataProperties.hpp"
#include "zolsolutions/model/properties/ZolDeviceIdentifiedProperties.hpp"
#include "zolsolutions/model/properties/ZolErrorProperties.hpp"
#include "zolsolutions/model/properties/ZolMemoryInfoProperties.hpp"
#include "zolsolutions/model/properties/ZolPermissionProperties.hpp"
#include "zolsolutions/model/properties/ZolSDKConfigurationProperties.hpp"
#include "zolsolutions/model/properties/ZolSDKResultProperties.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"
#include "zolsolutions/util/ZolMapExtensions.hpp"

namespace {

using namespace zolsolutions;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;
using Record = std::shared_ptr<const ZolPropertiesBase>;

// Shorthand for the module's shared ZolJson, through which the tests reach registrations and the
// parser.
const detail::ZolJson& json() {
    return detail::ZolSerializerModule::json();
}

// Values chosen to stress writing and reading back: a quote and a newline that must be escaped, an
// escaped-byte map value, empty params and body, std::nullopt params, and an empty permission
// list. Both the plain and the closed-family read-back tests use these records.
std::vector<Record> valueRecords() {
    const ZolRequestParams params{{"route", "front"}, {"side", "\xC3\xA9"}};
    return {
        std::make_shared<ZolAPIResponseProperties>("/upload", "200", "350", "ok", params, "{}"),
        std::make_shared<ZolAppIdentifiedProperties>("Kit", "1.2.3"),
        std::make_shared<ZolDeviceDataProperties>("Pixel 8", ZolRequestParams{}, ""),
        std::make_shared<ZolDeviceIdentifiedProperties>("dev-1", std::nullopt, "body"),
        std::make_shared<ZolErrorProperties>("E42", "Camera \"unavailable\"\n"),
        std::make_shared<ZolMemoryInfoProperties>("512", "1024", params),
        std::make_shared<ZolPermissionProperties>(std::vector<std::string>{"camera", "mic"}),
        std::make_shared<ZolPermissionProperties>(std::vector<std::string>{}),
        std::make_shared<ZolSDKConfigurationProperties>("mode=auto"),
        std::make_shared<ZolSDKResultProperties>("ok"),
    };
}

// Used only where common members are written. The SerializerReading tests below use plain TEST, so
// reading must work without the fixture's clock and identity.
class Serializers : public zoltest::ModelFixture {};

// The rendered text includes platform, clientId, personId and timestamp, but reading back ignores
// them. The result must therefore equal the original, which holds only its own members.
TEST_F(Serializers, RenderedRecordsReadBackEqualSkippingTheCommonMembers) {
    for (const auto& record : valueRecords()) {
        SCOPED_TRACE(record->toString());
        const std::string text = zoltest::renderTree(record->toJsonElement());
        // find returns nullptr for an unknown serial name. ASSERT_NE returns from the whole test,
        // so a miss also skips the records after it.
        const auto* registration = json().module().find(record->serialName());
        ASSERT_NE(registration, nullptr);
        const Record back = registration->deserialize(json().parse(text));
        EXPECT_TRUE(*back == *record) << back->toString();
    }
}

// The closed-family writer puts "type" first, then only the record's own members. Contrast this
// with writePolymorphic below, which also adds the common members.
TEST_F(Serializers, ClosedFamilyWritesTypeFirstWithoutCommonMembersAndReadsBack) {
    EXPECT_EQ(
        zoltest::renderTree(detail::writeClosedFamily(ZolErrorProperties("E42", "m"))),
        R"({"type":"model.properties.ZolErrorProperties","errorCode":"E42","errorMessage":"m"})");
    EXPECT_EQ(zoltest::renderTree(detail::writeClosedFamily(ZolDefaultProperties())),
              R"({"type":"model.properties.ZolDefaultProperties"})");
    for (const auto& record : valueRecords()) {
        SCOPED_TRACE(record->toString());
        const std::string text = zoltest::renderTree(detail::writeClosedFamily(*record));
        // Reading takes text. The "type" value selects the serializer, which then reads the
        // remaining members.
        const Record back = detail::readPropertiesFromClosedFamilyJson(text);
        EXPECT_TRUE(*back == *record) << text;
    }
    // "type" need not come first when reading. Here requestBody comes before it and is still read
    // into the default record's base member.
    const Record fromDefault = detail::readPropertiesFromClosedFamilyJson(
        R"({"requestBody":"b","type":"model.properties.ZolDefaultProperties"})");
    EXPECT_EQ(fromDefault->serialName(), ZolDefaultProperties::kSerialName);
    EXPECT_EQ(fromDefault->requestBody(), "b");
}

// One reading covers several tolerances. Members may come in any order. Unknown members such as
// "extra" are skipped whatever they hold. Common members are ignored even when ill-typed:
// timestamp is the number 7. A null optional reads as absent.
TEST(SerializerReading, MembersInAnyOrderUnknownOnesIgnoredNullOptionalsAbsent) {
    const auto& errors = detail::recordSerializer<ZolErrorProperties>();
    const Record read = errors.read(Json::parse(
        R"({"extra":[1,{"x":null}],"errorMessage":"m","platform":"ios","errorCode":"E",)"
        R"("requestParams":null,"requestBody":null,"timestamp":7})"));
    EXPECT_TRUE(*read == ZolErrorProperties("E", "m"));
    // A map's key order comes from the text, so b stays before a.
    const Record withParams = errors.read(
        Json::parse(R"({"errorCode":"E","errorMessage":"m","requestParams":{"b":"2","a":"1"}})"));
    EXPECT_EQ(*withParams->requestParams(), (ZolRequestParams{{"b", "2"}, {"a", "1"}}));
}

// All missing members are reported together in member declaration order, not text order. The API
// case lacks three members, and they are listed as responseCode, responseTime, responseData. One
// missing member uses the singular wording; several use the bracketed plural list.
TEST(SerializerReading, MissingRequiredMembersAreNamedWithTheSerialName) {
    struct Case {
        const detail::ZolRecordSerializer& serializer;
        std::string text;
        std::vector<std::string> missing;
        std::string message;
    };
    const std::vector<Case> cases = {
        {detail::recordSerializer<ZolErrorProperties>(),
         R"({"errorMessage":"m"})",
         {"errorCode"},
         "Field 'errorCode' is required for type with serial name "
         "'model.properties.ZolErrorProperties', but it was missing"},
        {detail::recordSerializer<ZolAPIResponseProperties>(),
         R"({"apiEndpoint":"/x"})",
         {"responseCode", "responseTime", "responseData"},
         "Fields [responseCode, responseTime, responseData] are required for type with serial "
         "name 'model.properties.ZolAPIResponseProperties', but they were missing"},
        {detail::recordSerializer<ZolPermissionProperties>(),
         R"({"requestBody":"b"})",
         {"permissions"},
         "Field 'permissions' is required for type with serial name "
         "'model.properties.ZolPermissionProperties', but it was missing"},
        {detail::recordSerializer<ZolMemoryInfoProperties>(),
         "{}",
         {"memoryUsedInMB", "freeMemoryInMB"},
         "Fields [memoryUsedInMB, freeMemoryInMB] are required for type with serial name "
         "'model.properties.ZolMemoryInfoProperties', but they were missing"},
    };
    // Only ZolMissingFieldError is caught. Any other exception escapes and fails the test, as does
    // a successful read via ADD_FAILURE.
    for (const auto& c : cases) {
        try {
            (void)c.serializer.read(Json::parse(c.text));
            ADD_FAILURE() << c.text << " was read";
        } catch (const ZolMissingFieldError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(error.missingFields(), c.missing);
            EXPECT_EQ(error.serialName(), c.serializer.serialName);
        }
    }
    // The default record declares no required members, so an empty object reads without error.
    EXPECT_NO_THROW((void)detail::recordSerializer<ZolDefaultProperties>().read(Json::object()));
}

// Every ill-typed case must be a ZolSerializationError naming the offending path and the serial
// name. Paths look like 'requestParams.a' for a map value and 'permissions[]' for a list element.
// A non-object top level is reported with the word "object".
TEST(SerializerReading, IllTypedValuesFailNamingMemberAndSerialName) {
    struct Case {
        const detail::ZolRecordSerializer& serializer;
        std::string text;
        std::string named;
    };
    const auto& error = detail::recordSerializer<ZolErrorProperties>();
    const auto& permission = detail::recordSerializer<ZolPermissionProperties>();
    const std::vector<Case> cases = {
        {error, R"({"errorCode":42,"errorMessage":"m"})", "'errorCode'"},
        {error, R"({"errorCode":null,"errorMessage":"m"})", "'errorCode'"},
        {error, R"({"errorCode":"E","errorMessage":"m","requestBody":1})", "'requestBody'"},
        {error, R"({"errorCode":"E","errorMessage":"m","requestParams":["a"]})", "'requestParams'"},
        {error, R"({"errorCode":"E","errorMessage":"m","requestParams":{"a":1}})",
         "'requestParams.a'"},
        {permission, R"({"permissions":"camera"})", "'permissions'"},
        {permission, R"({"permissions":["camera",null]})", "'permissions[]'"},
        {error, R"(["E","m"])", "object"},
        {error, R"("E")", "object"},
    };
    for (const auto& c : cases) {
        try {
            (void)c.serializer.read(Json::parse(c.text));
            ADD_FAILURE() << c.text << " was read";
        } catch (const ZolMissingFieldError& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        } catch (const ZolSerializationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.named)) << c.text;
            // The serial name is converted to std::string so HasSubstr gets a string matcher
            // argument.
            EXPECT_THAT(e.what(), HasSubstr(std::string(c.serializer.serialName))) << c.text;
        }
    }
}

// Closed-family reading must reject: a missing or non-string "type"; a name that is not a full
// registered serial name (the bare class name fails too); a top-level array; a missing member of
// the chosen record. It also rejects text the parser refuses, with "Malformed JSON": empty text,
// trailing text, a comment, single quotes, or a raw byte inside a string.
TEST(SerializerReading, ClosedFamilyNeedsAKnownType) {
    struct Case {
        std::string text;
        std::string named;
    };
    const std::vector<Case> cases = {
        {R"({"errorCode":"E","errorMessage":"m"})", "'type' is required"},
        {R"({"type":"model.properties.ZolUnknownProperties"})",
         "'model.properties.ZolUnknownProperties'"},
        {R"({"type":"ZolErrorProperties","errorCode":"E","errorMessage":"m"})",
         "'ZolErrorProperties'"},
        {R"({"type":7})", "must be a JSON string"},
        {R"([{"type":"model.properties.ZolDefaultProperties"}])", "Expected a JSON object"},
        {R"({"type":"model.properties.ZolErrorProperties","errorCode":"E"})", "'errorMessage'"},
        {"", "Malformed JSON"},
        {R"({"type":"model.properties.ZolDefaultProperties"} x)", "Malformed JSON"},
        {R"({"type":"model.properties.ZolDefaultProperties"} // note)", "Malformed JSON"},
        {"{'type':'model.properties.ZolDefaultProperties'}", "Malformed JSON"},
        {"{\"type\":\"model.properties.ZolDefaultProperties\",\"requestBody\":\"\xFF\"}",
         "Malformed JSON"},
    };
    // Only ZolSerializationError is caught, so the parser's own failures must reach the caller
    // wrapped in that type, or the test fails.
    for (const auto& c : cases) {
        try {
            (void)detail::readPropertiesFromClosedFamilyJson(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const ZolSerializationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.named)) << c.text;
        }
    }
}

// Record texts come from outside (the zol tool's --properties); the tree they are parsed into is
// copied and written recursively, so nesting beyond 512 levels is refused before it is built.
TEST(SerializerReading, RecordTextsNestedBeyond512LevelsAreRefusedNotParsed) {
    struct Case {
        std::string label;
        std::string text;
        // An empty value means the text must be read; otherwise the error must contain this text.
        std::string named;  // empty: read
    };
    // Places the value in an ignored member of the default record, so the depth limit applies even
    // to members that are skipped. The enclosing object counts as one level.
    const auto withIgnored = [](const std::string& value) {
        return R"({"type":"model.properties.ZolDefaultProperties","x":)" + value + "}";
    };
    // Builds n nested empty arrays: arrays(2) gives "[[]]". Inside withIgnored, arrays(511) makes
    // 512 levels in all and is read; arrays(512) makes 513 and is refused.
    const auto arrays = [](std::size_t levels) {
        return std::string(levels, '[') + std::string(levels, ']');
    };
    // The unclosed case must fail on depth, before the end of the text is reached. "[[[x" fails at
    // x, at depth 3, so the malformed error wins. 1e999 overflows a double and is treated as
    // malformed.
    const std::vector<Case> cases = {
        {.label = "512 levels in all", .text = withIgnored(arrays(511)), .named = ""},
        {.label = "513 levels",
         .text = withIgnored(arrays(512)),
         .named = "nested deeper than 512 levels"},
        {.label = "a million levels",
         .text = withIgnored(arrays(1'000'000)),
         .named = "nested deeper than 512 levels"},
        {.label = "a million levels never closed",
         .text = std::string(1'000'000, '['),
         .named = "nested deeper than 512 levels"},
        {.label = "malformed before the limit is reached",
         .text = "[[[x" + std::string(1'000, '['),
         .named = "Malformed JSON"},
        {.label = "a number no double holds",
         .text = withIgnored("1e999"),
         .named = "Malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            const Record read = detail::readPropertiesFromClosedFamilyJson(c.text);
            // Reaching this line means the read succeeded, which only the case with an empty
            // expected error allows.
            EXPECT_TRUE(c.named.empty()) << "read";
        } catch (const ZolSerializationError& e) {
            EXPECT_FALSE(c.named.empty()) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.named));
        }
    }
}

// The module keeps its own registration order, starting with the default record. The closed family
// is expected in alphabetical order of serial name; upper case sorts before lower, so ZolAPI comes
// before ZolApp.
TEST(SerializerModule, RegistersTheTenRecordsInOrderAndTheFamilyInItsOwn) {
    std::vector<std::string> registered;
    for (const auto& registration : json().module().registrations()) {
        registered.emplace_back(registration.serialName());
    }
    const std::string p = "model.properties.";
    EXPECT_EQ(registered, (std::vector<std::string>{
                              p + "ZolDefaultProperties", p + "ZolPermissionProperties",
                              p + "ZolAppIdentifiedProperties", p + "ZolDeviceIdentifiedProperties",
                              p + "ZolDeviceDataProperties", p + "ZolSDKResultProperties",
                              p + "ZolSDKConfigurationProperties", p + "ZolAPIResponseProperties",
                              p + "ZolErrorProperties", p + "ZolMemoryInfoProperties"}));
    std::vector<std::string> family;
    for (const auto* serializer : detail::closedFamilySerializers()) {
        family.emplace_back(serializer->serialName);
    }
    EXPECT_EQ(family, (std::vector<std::string>{
                          p + "ZolAPIResponseProperties", p + "ZolAppIdentifiedProperties",
                          p + "ZolDefaultProperties", p + "ZolDeviceDataProperties",
                          p + "ZolDeviceIdentifiedProperties", p + "ZolErrorProperties",
                          p + "ZolMemoryInfoProperties", p + "ZolPermissionProperties",
                          p + "ZolSDKConfigurationProperties", p + "ZolSDKResultProperties"}));
    // The base type is not registered, so looking it up gives nullptr.
    EXPECT_EQ(json().module().find("model.properties.ZolPropertiesBase"), nullptr);
}

// A copy of a real serializer is renamed and given a member list containing "type". Building a
// ZolJson from a registry that holds it must throw, naming both the serial name and the clashing
// member.
TEST(SerializerModule, ARecordDeclaringTheDiscriminatorIsRefused) {
    detail::ZolRecordSerializer clashing = detail::recordSerializer<ZolSDKResultProperties>();
    clashing.serialName = "model.properties.ZolClashingProperties";
    const std::string_view clashingNames[] = {"result", "type", "requestParams", "requestBody"};
    clashing.memberNames = clashingNames;
    try {
        detail::ZolJson refused(detail::ZolRecordRegistry({
            detail::ZolPropertiesBaseSerializer(detail::recordSerializer<ZolDefaultProperties>()),
            detail::ZolPropertiesBaseSerializer(clashing),
        }));
        ADD_FAILURE() << "a member named 'type' was accepted";
    } catch (const ZolSerializationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'model.properties.ZolClashingProperties'"));
        EXPECT_THAT(e.what(), HasSubstr("'type'"));
    }
    // The standard registry, by contrast, must build without error.
    EXPECT_NO_THROW(detail::ZolJson{detail::ZolRecordRegistry::standard()});
}

// A registry holding only the default record can write that record. Any other type throws, naming
// the unregistered serial name.
TEST_F(Serializers, AnUnregisteredTypeCannotBeWritten) {
    const detail::ZolJson partial(detail::ZolRecordRegistry(
        {detail::ZolPropertiesBaseSerializer(detail::recordSerializer<ZolDefaultProperties>())}));
    EXPECT_NO_THROW((void)partial.writePolymorphic(ZolDefaultProperties()));
    try {
        (void)partial.writePolymorphic(ZolErrorProperties("E", "m"));
        ADD_FAILURE() << "an unregistered record was written";
    } catch (const ZolSerializationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'model.properties.ZolErrorProperties'"));
    }
    // A record serializer must also refuse a record of a different type, not write it as its own.
    EXPECT_THROW((void)detail::recordSerializer<ZolErrorProperties>().write(ZolDefaultProperties()),
                 ZolSerializationError);
}

// Polymorphic output order is "type", then the four common members, then the record's members.
TEST_F(Serializers, PolymorphicWritingPutsTheDiscriminatorFirst) {
    EXPECT_EQ(zoltest::renderTree(json().writePolymorphic(ZolSDKResultProperties("ok"))),
              R"({"type":"model.properties.ZolSDKResultProperties","platform":"native_ios",)"
              R"("clientId":"client-7","personId":"person-9",)"
              R"("timestamp":"2024-05-06T07:08:09.010Z","result":"ok"})");
}

// transformSerialize rebuilds an element in a fixed order. The common members come first; a common
// member already present keeps its own value (personId "mine") but moves into the common block.
// Other members follow in their original order, and "type" is dropped.
TEST_F(Serializers, TransformPutsCommonMembersFirstReplacesInPlaceAndDropsType) {
    const detail::ZolPropertiesBaseSerializer transformer(
        detail::recordSerializer<ZolSDKResultProperties>());
    const Json element = Json::parse(R"({"a":"1","type":"x","personId":"mine","b":["2"]})");
    EXPECT_EQ(zoltest::renderTree(transformer.transformSerialize(element)),
              R"({"platform":"native_ios","clientId":"client-7","personId":"mine",)"
              R"("timestamp":"2024-05-06T07:08:09.010Z","a":"1","b":["2"]})");
    // A non-object element is refused.
    EXPECT_THROW((void)transformer.transformSerialize(Json::array()), ZolSerializationError);
    detail::ZolPropertiesBaseModule::instance().resetForTesting();
    // With the identity module reset, transforming throws ZolNotInitializedError instead of
    // writing empty common members.
    EXPECT_THROW((void)transformer.transformSerialize(element), ZolNotInitializedError);
}

// Only the exact key "type" is dropped: "Type" and "types" are kept. Order is preserved, and an
// empty or type-only map gives {}.
TEST(MapExtensions, ToJsonObjectDropsTypeAndKeepsOrder) {
    using Map = nlohmann::ordered_map<std::string, Json>;
    struct Case {
        Map map;
        std::string object;
    };
    const std::vector<Case> cases = {
        {Map{{"z", 1}, {"type", "t"}, {"a", Json::array({true})}}, R"({"z":1,"a":[true]})"},
        {Map{{"type", "t"}}, "{}"},
        {Map{}, "{}"},
        {Map{{"Type", "kept"}, {"types", 2}}, R"({"Type":"kept","types":2})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toJsonObject(c.map).dump(), c.object);
    }
    const std::vector<std::pair<std::string, Json>> pairs{
        {"b", 1}, {"type", 2}, {"a", 3}, {"b", 4}};
    // With duplicate keys, the later value replaces the earlier one at its first position: b:1,
    // type:2, a:3, b:4 gives {"b":4,"a":3}.
    EXPECT_EQ(toJsonObject(pairs).dump(), R"({"b":4,"a":3})");
}

// The text form keeps values as written; the kind of failure tells a broken text from a text
// that is not a map.
TEST(ToJsonObjectText, CopiesValuesAsWrittenAndTellsFailuresApart) {
    // Surrounding whitespace is trimmed and numbers are copied exactly as written. 1.10 keeps its
    // trailing zero, and an integer beyond 64 bits keeps every digit.
    EXPECT_EQ(toJsonObjectText(R"( {"n":1.10,"type":"t","big":123456789012345678901234} )"),
              R"({"n":1.10,"big":123456789012345678901234})");
    // Truncated text, or trailing text after a value, is a ZolSerializationError.
    EXPECT_THROW(toJsonObjectText(R"({"a":)"), ZolSerializationError);
    EXPECT_THROW(toJsonObjectText("[1] x"), ZolSerializationError);
    // Well-formed text that is not an object, such as an array or null, is std::invalid_argument
    // instead.
    EXPECT_THROW(toJsonObjectText("[1]"), std::invalid_argument);
    EXPECT_THROW(toJsonObjectText("null"), std::invalid_argument);
}

}  // namespace
