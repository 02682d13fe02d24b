// The serializers of the ten property records, built from their member tables: own members in
// declaration order, then the optional requestParams and requestBody when present.
#include "serialization/ZolRecordSerializer.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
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

// One own member of a record: its name and where the record keeps it, as a text or as a list.
// Exactly one of the two readers is set.
struct ZolRecordMemberAccess {
    std::string_view name;
    const std::string& (*text)(const ZolPropertiesBase& record);
    const std::vector<std::string>& (*list)(const ZolPropertiesBase& record);
};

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

// The most own members a record has.
constexpr std::size_t kMaxMembers = 4;

using MemberAccess = ZolRecordMemberAccess;

// An own member read from JSON, as the record's constructor takes it.
struct MemberValue {
    std::string text;
    std::vector<std::string> list;
};
using MemberValues = std::array<MemberValue, kMaxMembers>;

// What reading a record needs besides its members: its type, its serial name (which the errors
// give) and its constructor. Kept apart from what writing needs: the library itself only
// writes records, so that reading, which only serializers' read() reaches, is left out of it
// where nothing calls read().
struct RecordReader {
    const std::type_info* type;
    std::string_view serialName;
    const MemberAccess* members;
    std::shared_ptr<const ZolPropertiesBase> (*construct)(MemberValues& members,
                                                          std::optional<ZolRequestParams>,
                                                          std::optional<std::string>);
};

template <std::size_t N>
constexpr std::size_t indexOfMember(const MemberAccess (&members)[N], std::string_view name) {
    std::size_t index = 0;
    while (members[index].name != name) {
        ++index;
    }
    return index;
}

// One routine per direction for every record, driven by the record's table: the record types
// differ only in their tables, and one copy of each routine is all the library carries.

void writeMembersByTable(const MemberAccess* members, const ZolPropertiesBase& record,
                         Json& object) {
    for (const MemberAccess* member = members; !member->name.empty(); ++member) {
        if (member->text != nullptr) {
            object[std::string(member->name)] = member->text(record);
        } else {
            object[std::string(member->name)] = member->list(record);
        }
    }
    writeOptionalMembers(record, object);
}

void writeMembersAsTextByTable(const MemberAccess* members, const ZolPropertiesBase& record,
                               ZolJsonWriter& out) {
    for (const MemberAccess* member = members; !member->name.empty(); ++member) {
        if (member->text != nullptr) {
            writeMemberAsText(out, ZolPlainName::fromCheckedTable(member->name),
                              member->text(record));
        } else {
            writeMemberAsText(out, ZolPlainName::fromCheckedTable(member->name),
                              member->list(record));
        }
    }
    writeOptionalMembersAsText(record, out);
}

std::size_t membersTextSizeByTable(const MemberAccess* members, const ZolPropertiesBase& record) {
    std::size_t size = optionalMembersTextSize(record);
    for (const MemberAccess* member = members; !member->name.empty(); ++member) {
        size += member->name.size() + kMemberPunctuation +
                (member->text != nullptr ? textSize(member->text(record))
                                         : textSize(member->list(record)));
    }
    return size;
}

// Reads the own members in declaration order (a missing-member error lists them in that
// order), then the optional members, and checks completeness before the record is built, so
// that a missing-member error lists every missing member.
std::shared_ptr<const ZolPropertiesBase> readMembersByTable(const RecordReader& table,
                                                            const Json& element) {
    ZolMemberReader reader(element, table.serialName);
    MemberValues values;
    for (std::size_t i = 0; !table.members[i].name.empty(); ++i) {
        const MemberAccess& member = table.members[i];
        if (member.text != nullptr) {
            values[i].text = reader.requiredText(member.name);
        } else {
            values[i].list = reader.requiredTextList(member.name);
        }
    }
    auto requestParams = reader.optionalTextMap("requestParams");
    auto requestBody = reader.optionalText("requestBody");
    reader.finish();
    return table.construct(values, std::move(requestParams), std::move(requestBody));
}

}  // namespace

void ZolRecordSerializer::writeMembers(const ZolPropertiesBase& record, Json& object) const {
    writeMembersByTable(members, record, object);
}

void ZolRecordSerializer::writeMembersAsText(const ZolPropertiesBase& record,
                                             ZolJsonWriter& out) const {
    writeMembersAsTextByTable(members, record, out);
}

std::size_t ZolRecordSerializer::membersTextSize(const ZolPropertiesBase& record) const {
    return membersTextSizeByTable(members, record);
}

#define ZOL_MEMBER_NAME(Record, kind, name) #name,
#define ZOL_MEMBER_READER_Text(Record, name)               \
    [](const ZolPropertiesBase& r) -> const std::string& { \
        return static_cast<const Record&>(r).name();       \
    },                                                     \
        nullptr
#define ZOL_MEMBER_READER_TextList(Record, name)                                 \
    nullptr, [](const ZolPropertiesBase& r) -> const std::vector<std::string>& { \
        return static_cast<const Record&>(r).name();                             \
    }
#define ZOL_MEMBER_ACCESS(Record, kind, name) \
    MemberAccess{#name, ZOL_MEMBER_READER_##kind(Record, name)},
#define ZOL_MEMBER_VALUE_Text text
#define ZOL_MEMBER_VALUE_TextList list
#define ZOL_MOVED_MEMBER(Record, kind, name) \
    std::move(members[indexOfMember(kMembersOf##Record, #name)].ZOL_MEMBER_VALUE_##kind),

#define ZOL_DEFINE_RECORD_SERIALIZER(Record, stem)                                             \
    namespace {                                                                                \
    constexpr std::string_view kNamesOf##Record[] = {                                          \
        ZOL_MEMBERS_OF_##Record(ZOL_MEMBER_NAME, Record) "requestParams", "requestBody"};      \
    static_assert(writtenOnceAsTheyAre(kNamesOf##Record),                                      \
                  #Record ": a member is named twice, or like a common member or \"type\"");   \
    static_assert(std::all_of(std::begin(kNamesOf##Record), std::end(kNamesOf##Record),        \
                              isPlainJsonName),                                                \
                  #Record ": a member name would need escaping");                              \
    }                                                                                          \
    namespace {                                                                                \
    constexpr MemberAccess kMembersOf##Record[] = {                                            \
        ZOL_MEMBERS_OF_##Record(ZOL_MEMBER_ACCESS, Record) MemberAccess{}};                    \
    static_assert(std::size(kMembersOf##Record) <= kMaxMembers + 1);                           \
    }                                                                                          \
    template <>                                                                                \
    const ZolRecordSerializer& recordSerializer<Record>() {                                    \
        static constexpr ZolRecordSerializer serializer{Record::kSerialName, kNamesOf##Record, \
                                                        &typeid(Record), kMembersOf##Record};  \
        return serializer;                                                                     \
    }

ZOL_PROPERTIES_RECORDS(ZOL_DEFINE_RECORD_SERIALIZER)

// The record is held through the base and deleted through its virtual destructor, so that
// every kind of record shares one kind of control block.
#define ZOL_RECORD_READER(Record, stem)                                                           \
    RecordReader{                                                                                 \
        &typeid(Record), Record::kSerialName, kMembersOf##Record,                                 \
        []([[maybe_unused]] MemberValues& members, std::optional<ZolRequestParams> requestParams, \
           std::optional<std::string> requestBody) -> std::shared_ptr<const ZolPropertiesBase> {  \
            const ZolPropertiesBase* record = new Record(                                         \
                ZOL_MEMBERS_OF_##Record(ZOL_MOVED_MEMBER, Record) std::move(requestParams),       \
                std::move(requestBody));                                                          \
            return std::shared_ptr<const ZolPropertiesBase>(record);                              \
        }},

namespace {

constexpr RecordReader kRecordReaders[] = {ZOL_PROPERTIES_RECORDS(ZOL_RECORD_READER)};

}  // namespace

std::shared_ptr<const ZolPropertiesBase> ZolRecordSerializer::read(
    const nlohmann::ordered_json& element) const {
    for (const RecordReader& reader : kRecordReaders) {
        if (*reader.type == *recordType) {
            return readMembersByTable(reader, element);
        }
    }
    throw ZolSerializationError("The serializer of '" + std::string(serialName) +
                                "' has no reader: its type is not a property record");
}

}  // namespace zolsolutions::detail
