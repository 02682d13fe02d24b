// The serializers of the ten property records, built from their member tables: own members in
// declaration order, then the optional requestParams and requestBody when present.
#include "serialization/ZolRecordSerializer.hpp"

#include <string>
#include <utility>

#include "serialization/ZolMemberReader.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions::detail {

using Json = nlohmann::ordered_json;

nlohmann::ordered_json ZolRecordSerializer::write(const ZolPropertiesBase& record) const {
    if (!handles(record)) {
        throw ZolSerializationError("The serializer of '" + std::string(serialName) +
                                    "' cannot write a record of type '" +
                                    std::string(record.serialName()) + "'");
    }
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

#define ZOL_DEFINE_RECORD_SERIALIZER(Record, stem)                                             \
    template <>                                                                                \
    const ZolRecordSerializer& recordSerializer<Record>() {                                    \
        static const ZolRecordSerializer serializer{                                           \
            Record::kSerialName,                                                               \
            {ZOL_MEMBERS_OF_##Record(ZOL_MEMBER_NAME, Record) "requestParams", "requestBody"}, \
            &typeid(Record),                                                                   \
            [](const ZolPropertiesBase& written, Json& object) {                               \
                [[maybe_unused]] const auto& record = static_cast<const Record&>(written);     \
                ZOL_MEMBERS_OF_##Record(ZOL_WRITTEN_MEMBER, Record)                            \
                    writeOptionalMembers(written, object);                                     \
            },                                                                                 \
            [](const Json& element) -> std::shared_ptr<const ZolPropertiesBase> {              \
                ZolMemberReader reader(element, Record::kSerialName);                          \
                ZOL_MEMBERS_OF_##Record(ZOL_READ_MEMBER, Record) return build<Record>(         \
                    reader ZOL_MEMBERS_OF_##Record(ZOL_MOVED_MEMBER, Record));                 \
            }};                                                                                \
        return serializer;                                                                     \
    }

ZOL_PROPERTIES_RECORDS(ZOL_DEFINE_RECORD_SERIALIZER)

}  // namespace zolsolutions::detail
