// The serializers hosts reach through serializer(): the closed family's and each record type's.
// Text and tree agree byte for byte, a record type's object is its rendering without the common
// members, and what is written reads back equal through the library's own readers (which only the
// tests link: hosts write records, nothing reads them back).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ModelFixture.hpp"
#include "serialization/ZolClosedFamilySerializer.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "support/TreeRendering.hpp"
#include "zolsolutions/ZolSolutions.hpp"

namespace {

using namespace zolsolutions;
using Json = nlohmann::ordered_json;

// Pairs each record with the serializer of the type it was built as, so the second test can check
// a type's own serializer against its own records.
struct Sample {
    std::shared_ptr<const ZolPropertiesBase> record;
    // Taken from Record::serializer(); the last test checks that each call returns the same
    // object, so the pointer can be kept in the sample.
    const ZolSerializer* ownSerializer;
};

// Every record type, with its optional members and without, holding `text` wherever it can.
#define ZOL_SAMPLE_Text text
// Each list member gets an empty element between two copies of the text, so empty texts inside
// lists are covered too.
#define ZOL_SAMPLE_TextList    \
    std::vector<std::string> { \
        text, "", text         \
    }
// Each member of kind Text or TextList becomes an argument built from `text` followed by a comma,
// so the member arguments end ready for the two trailing ones.
#define ZOL_SAMPLE_MEMBER(Record, kind, name) ZOL_SAMPLE_##kind,
// Adds two samples per record type: one whose last two arguments are params and `text`, and one
// with std::nullopt for both, so rendering is checked with those optional members present and
// absent.
#define ZOL_SAMPLE_RECORDS(Record, stem)                                                           \
    samples.push_back({std::make_shared<Record>(                                                   \
                           ZOL_MEMBERS_OF_##Record(ZOL_SAMPLE_MEMBER, Record) params, text),       \
                       &Record::serializer()});                                                    \
    samples.push_back(                                                                             \
        {std::make_shared<Record>(ZOL_MEMBERS_OF_##Record(ZOL_SAMPLE_MEMBER, Record) std::nullopt, \
                                  std::nullopt),                                                   \
         &Record::serializer()});

std::vector<Sample> everyRecordHolding(const std::string& text) {
    // The map has a key equal to the text, a key named "type" like the family's discriminator, and
    // an empty value.
    const ZolRequestParams params{{text, text}, {"type", text}, {"k", ""}};
    std::vector<Sample> samples;
    // Expands ZOL_SAMPLE_RECORDS once per record type, so the vector grows by two for each type.
    ZOL_PROPERTIES_RECORDS(ZOL_SAMPLE_RECORDS)
    return samples;
}

// The NUL text is built with an explicit length of 10; a bare literal would stop at the NUL. The
// last text ends in a three-byte sequence cut after two bytes.
const std::vector<std::string> kTexts{"plain", "quote \" backslash \\ tab \t nul",
                                      std::string("nul\0inside", 10),
                                      "\xC3\xA9t\xC3\xA9 \xF0\x9F\x93\xB7", "cut \xE2\x82"};

// Reads text that carries "type" and lets that member pick the record type.
std::shared_ptr<const ZolPropertiesBase> readFamily(const std::string& text) {
    return detail::readPropertiesFromClosedFamilyJson(text);
}

std::shared_ptr<const ZolPropertiesBase> readOwn(std::string_view serialName,
                                                 const std::string& text) {
    // Searches the closed family's serializers for the matching name and reads the parsed object
    // without any "type" member. No match throws logic_error, which fails the calling test.
    for (const detail::ZolRecordSerializer* serializer : detail::closedFamilySerializers()) {
        if (serializer->serialName == serialName) {
            return serializer->read(detail::ZolSerializerModule::json().parse(text));
        }
    }
    throw std::logic_error("no serializer named " + std::string(serialName));
}

// Bytes that are not UTF-8 are written as U+FFFD, so only well-formed texts come back as they were.
bool wellFormed(const std::string& text) {
    // Only the kTexts entry that starts with "cut " is broken: find returns 0 for it and npos for
    // the others, so "plain" counts as well-formed.
    return text.find("cut ") != 0;
}

// What a read-back record must agree on: ZolDefaultProperties equals only itself.
void expectSameRecord(const ZolPropertiesBase& back, const ZolPropertiesBase& record) {
    EXPECT_EQ(back.serialName(), record.serialName());
    EXPECT_EQ(back.requestParams(), record.requestParams());
    EXPECT_EQ(back.requestBody(), record.requestBody());
    if (record.serialName() != ZolDefaultProperties::kSerialName) {
        EXPECT_EQ(back, record);
    }
}

class PublicSerializer : public zoltest::ModelFixture {};

TEST_F(PublicSerializer, TheFamilyWritesTypeThenOwnMembersAsTextAndTreeAlikeAndReadsBack) {
    const ZolSerializer& family = ZolPropertiesBase::serializer();
    EXPECT_EQ(family.serialName(), "model.properties.ZolPropertiesBase");
    for (const std::string& text : kTexts) {
        for (const Sample& sample : everyRecordHolding(text)) {
            SCOPED_TRACE(sample.record->toString());
            // Encodes the same record both ways; the text must equal the tree rendered by the test
            // helper.
            const Json tree = family.encodeToJsonElement(*sample.record);
            const std::string written = family.encodeToString(*sample.record);
            EXPECT_EQ(written, zoltest::renderTree(tree));
            // Json is ordered_json, so begin() is the first member in insertion order, and that
            // member must be "type".
            EXPECT_EQ(tree.begin().key(), "type");
            EXPECT_EQ(tree["type"], std::string(sample.record->serialName()));
            EXPECT_FALSE(tree.contains("platform") || tree.contains("timestamp"));
            const auto back = readFamily(written);
            // Holds even for the cut text: its U+FFFD is valid UTF-8, so it reads back and is
            // written again unchanged.
            EXPECT_EQ(family.encodeToString(*back), written);
            if (wellFormed(text)) {
                expectSameRecord(*back, *sample.record);
            }
        }
    }
}

TEST_F(PublicSerializer, ARecordTypesObjectIsItsRenderingWithoutTheCommonMembers) {
    for (const std::string& text : kTexts) {
        for (const Sample& sample : everyRecordHolding(text)) {
            SCOPED_TRACE(sample.record->toString());
            const ZolSerializer& own = *sample.ownSerializer;
            EXPECT_EQ(own.serialName(), sample.record->serialName());
            Json rendering = sample.record->toJsonElement();
            // Erasing a key the rendering lacks removes nothing, so records without some common
            // member pass through as they are.
            for (const char* common : {"platform", "clientId", "personId", "timestamp"}) {
                rendering.erase(common);
            }
            const std::string written = own.encodeToString(*sample.record);
            EXPECT_EQ(written, zoltest::renderTree(rendering));
            EXPECT_EQ(own.encodeToJsonElement(*sample.record), rendering);
            // Read through readOwn because a type's own output has no "type" member to choose the
            // reader.
            const auto back = readOwn(own.serialName(), written);
            EXPECT_EQ(own.encodeToString(*back), written);
            if (wellFormed(text)) {
                expectSameRecord(*back, *sample.record);
            }
        }
    }
}

TEST(PublicSerializerMembers, NamesAreTheDeclaredOnesInOrder) {
    const std::vector<std::string_view> error{"errorCode", "errorMessage", "requestParams",
                                              "requestBody"};
    EXPECT_EQ(ZolErrorProperties::serializer().memberNames(), error);
    // The family serializer's only member name is the discriminator.
    EXPECT_EQ(ZolPropertiesBase::serializer().memberNames(), std::vector<std::string_view>{"type"});
    // Compares addresses from two calls, so two equal but separate serializer objects would fail.
    EXPECT_EQ(&ZolErrorProperties::serializer(), &ZolErrorProperties::serializer())
        << "one serializer per type, for the process";
}

TEST(PublicSerializerFailures, ARecordOfAnotherTypeIsRefused) {
    const ZolErrorProperties error("E1", "m");
    // A type's own serializer refuses a record of another type, as text and as tree, while the
    // family serializer below accepts it.
    EXPECT_THROW(ZolPermissionProperties::serializer().encodeToString(error),
                 ZolSerializationError);
    EXPECT_THROW(ZolPermissionProperties::serializer().encodeToJsonElement(error),
                 ZolSerializationError);
    EXPECT_NO_THROW(ZolPropertiesBase::serializer().encodeToString(error));
}

}  // namespace
