// The serializers of the ten property records, built from their member tables: own members in
// declaration order, then the optional requestParams and requestBody when present.
#include "serialization/ZolRecordSerializer.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serialization/ZolJsonWriter.hpp"
#include "serialization/ZolMemberReader.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions::detail {

using Json = nlohmann::ordered_json;

void ZolRecordSerializer::requireHandles(const ZolPropertiesBase& record) const {
    if (!handles(record)) {
        throw ZolSerializationError("The serializer of '" + std::string(serialName) +
                                    "' cannot write a record of type '" +
                                    std::string(record.serialName()) + "'");
    }
}

nlohmann::ordered_json ZolRecordSerializer::write(const ZolPropertiesBase& record) const {
    requireHandles(record);
    auto object = Json::object();
    writeMembers(record, object);
    return object;
}

namespace {

void writeOptionalMembers(const ZolPropertiesBase& record, Json& object) {
    if (const auto& params = record.requestParams()) {
        auto map = Json::object();
        for (const auto& [key, value] : *params) {
            map[key] = value;
        }
        object["requestParams"] = std::move(map);
    }
    if (const auto& body = record.requestBody()) {
        object["requestBody"] = *body;
    }
}

void writeOptionalMembersAsText(const ZolPropertiesBase& record, ZolJsonWriter& out) {
    if (const auto& params = record.requestParams()) {
        // Keys are distinct: the record keeps one entry per key (ZolPropertiesBase).
        out.name("requestParams");
        out.beginObject();
        for (const auto& [key, value] : *params) {
            out.anyMember(key, value);
        }
        out.endObject();
    }
    if (const auto& body = record.requestBody()) {
        out.member("requestBody", *body);
    }
}

void writeMemberAsText(ZolJsonWriter& out, ZolPlainName name, const std::string& text) {
    out.member(name, text);
}

void writeMemberAsText(ZolJsonWriter& out, ZolPlainName name,
                       const std::vector<std::string>& list) {
    out.name(name);
    out.beginArray();
    for (const auto& element : list) {
        out.string(element);
    }
    out.endArray();
}

// Quotation marks, colon and comma around a name and a value.
constexpr std::size_t kMemberPunctuation = 6;

std::size_t textSize(const std::string& text) {
    return text.size() + 3;
}

std::size_t textSize(const std::vector<std::string>& list) {
    std::size_t size = 2;
    for (const auto& element : list) {
        size += textSize(element);
    }
    return size;
}

std::size_t optionalMembersTextSize(const ZolPropertiesBase& record) {
    std::size_t size = 0;
    if (const auto& params = record.requestParams()) {
        size += std::string_view("requestParams").size() + kMemberPunctuation;
        for (const auto& [key, value] : *params) {
            size += key.size() + value.size() + kMemberPunctuation;
        }
    }
    if (const auto& body = record.requestBody()) {
        size += std::string_view("requestBody").size() + body->size() + kMemberPunctuation;
    }
    return size;
}

// The text writer writes every member once. The tree writer puts members by name, so there a
// member named like one written before it would replace that one in place, and the reshaping
// around it drops "type" and puts the four common members first. A table with such a name
// would make the two writers differ; it does not compile.
template <std::size_t N>
consteval bool writtenOnceAsTheyAre(const std::string_view (&names)[N]) {
    constexpr std::string_view kReserved[] = {"type", "platform", "clientId", "personId",
                                              "timestamp"};
    for (std::size_t i = 0; i < N; ++i) {
        for (const std::string_view reserved : kReserved) {
            if (names[i] == reserved) {
                return false;
            }
        }
        for (std::size_t j = i + 1; j < N; ++j) {
            if (names[i] == names[j]) {
                return false;
            }
        }
    }
    return true;
}

// Reads the optional members and checks completeness before the record is built, so that a
// missing-member error lists every missing member.
template <typename Record, typename... Members>
std::shared_ptr<const ZolPropertiesBase> build(ZolMemberReader& reader, Members&&... members) {
    auto requestParams = reader.optionalTextMap("requestParams");
    auto requestBody = reader.optionalText("requestBody");
    reader.finish();
    return std::make_shared<const Record>(std::forward<Members>(members)...,
                                          std::move(requestParams), std::move(requestBody));
}

}  // namespace

#define ZOL_MEMBER_NAME(Record, kind, name) #name,
#define ZOL_WRITTEN_MEMBER(Record, kind, name) object[#name] = record.name();
// Read one statement each, in declaration order: a missing-member error lists them in that order.
#define ZOL_READ_MEMBER(Record, kind, name) auto name = reader.required##kind(#name);
#define ZOL_MOVED_MEMBER(Record, kind, name) , std::move(name)

#define ZOL_WRITTEN_TEXT_MEMBER(Record, kind, name) writeMemberAsText(out, #name, record.name());
#define ZOL_MEMBER_TEXT_SIZE(Record, kind, name) \
    +std::string_view(#name).size() + kMemberPunctuation + textSize(record.name())

#define ZOL_DEFINE_RECORD_SERIALIZER(Record, stem)                                              \
    static_assert(                                                                              \
        writtenOnceAsTheyAre(                                                                   \
            {ZOL_MEMBERS_OF_##Record(ZOL_MEMBER_NAME, Record) "requestParams", "requestBody"}), \
        #Record ": a member is named twice, or like a common member or \"type\"");              \
    template <>                                                                                 \
    const ZolRecordSerializer& recordSerializer<Record>() {                                     \
        static const ZolRecordSerializer serializer{                                            \
            Record::kSerialName,                                                                \
            {ZOL_MEMBERS_OF_##Record(ZOL_MEMBER_NAME, Record) "requestParams", "requestBody"},  \
            &typeid(Record),                                                                    \
            [](const ZolPropertiesBase& written, Json& object) {                                \
                [[maybe_unused]] const auto& record = static_cast<const Record&>(written);      \
                ZOL_MEMBERS_OF_##Record(ZOL_WRITTEN_MEMBER, Record)                             \
                    writeOptionalMembers(written, object);                                      \
            },                                                                                  \
            [](const Json& element) -> std::shared_ptr<const ZolPropertiesBase> {               \
                ZolMemberReader reader(element, Record::kSerialName);                           \
                ZOL_MEMBERS_OF_##Record(ZOL_READ_MEMBER, Record) return build<Record>(          \
                    reader ZOL_MEMBERS_OF_##Record(ZOL_MOVED_MEMBER, Record));                  \
            },                                                                                  \
            [](const ZolPropertiesBase& written, ZolJsonWriter& out) {                          \
                [[maybe_unused]] const auto& record = static_cast<const Record&>(written);      \
                ZOL_MEMBERS_OF_##Record(ZOL_WRITTEN_TEXT_MEMBER, Record)                        \
                    writeOptionalMembersAsText(written, out);                                   \
            },                                                                                  \
            [](const ZolPropertiesBase& written) -> std::size_t {                               \
                [[maybe_unused]] const auto& record = static_cast<const Record&>(written);      \
                return optionalMembersTextSize(written)                                         \
                    ZOL_MEMBERS_OF_##Record(ZOL_MEMBER_TEXT_SIZE, Record);                      \
            }};                                                                                 \
        return serializer;                                                                      \
    }

ZOL_PROPERTIES_RECORDS(ZOL_DEFINE_RECORD_SERIALIZER)

}  // namespace zolsolutions::detail
