// Each kind of property record through the C interface: its short and full initialisers, its
// copy and the accessors of its own members, generated from the records' member tables. The
// names follow the host-facing ones: "ZolSolutions" + record + "_initWith" + stem, where the stem
// is the one ZOL_VALUE_RECORDS gives (checked below against the members).
//
// The entry points only gather their arguments: one routine, driven by each record's table of
// members, checks and copies them and builds the record, so that the checks and their messages
// are written, and compiled, once for every record.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "bridge/BridgeCall.hpp"
#include "bridge/BridgeHandles.hpp"
#include "bridge/BridgeJsonText.hpp"
#include "bridge/BridgeTexts.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using namespace zolsolutions;
using namespace zolsolutions::detail;

// The most own members a record has.
constexpr std::size_t kMaxMembers = 4;

// One own member as the C caller passes it: a text, or a list of texts and its count.
struct CMember {
    const char* text;
    const char* const* texts;
    std::size_t count;
};

// The requestParams and requestBody arguments of the full initialiser and of the copy.
struct COptionalMembers {
    const ZolSolutionsRequestParam* requestParams;
    std::size_t requestParamsCount;
    const char* requestBody;
};

// One own member of a record: its name (which the errors give) and whether it is a TextList.
struct MemberKind {
    std::string_view name;
    bool isList;
};

// An own member checked and copied, as the record's constructor takes it.
struct MemberValue {
    std::string text;
    std::vector<std::string> list;
};
using MemberValues = std::array<MemberValue, kMaxMembers>;

using RecordConstructor = ZolSolutionsZolPropertiesBase* (*)(MemberValues& members,
                                                             std::optional<ZolRequestParams>,
                                                             std::optional<std::string>);

// What the shared routine needs to know of one kind of record.
struct RecordKind {
    const std::type_info* type;
    std::string_view serialName;
    const MemberKind* members;
    std::size_t memberCount;
    RecordConstructor construct;
};

template <std::size_t N>
constexpr std::size_t indexOfMember(const MemberKind (&members)[N], std::string_view name) {
    std::size_t index = 0;
    while (members[index].name != name) {
        ++index;
    }
    return index;
}

// A new record of `kind` from C arguments; `copied` is the record a copy is made of (checked to
// be of that kind), or nothing for an initialiser, and `optional` the optional members, or
// nothing for the short initialiser. Arguments are checked in order: the record copied, the own
// members in declaration order, then requestParams.
ZolSolutionsZolPropertiesBase* recordFromC(const char* function, const RecordKind& kind,
                                           const ZolSolutionsZolPropertiesBase* const* copied,
                                           const CMember* arguments,
                                           const COptionalMembers* optional) noexcept {
    return bridgeCall(function, static_cast<ZolSolutionsZolPropertiesBase*>(nullptr), [&] {
        if (copied != nullptr) {
            recordOfKind(*copied, *kind.type, kind.serialName);
        }
        MemberValues values;
        for (std::size_t i = 0; i < kind.memberCount; ++i) {
            const MemberKind& member = kind.members[i];
            const CMember& argument = arguments[i];
            if (member.isList) {
                values[i].list = requiredTexts(argument.texts, argument.count, member.name);
            } else {
                values[i].text = requiredText(argument.text, member.name);
            }
        }
        std::optional<ZolRequestParams> requestParams;
        std::optional<std::string> requestBody;
        if (optional != nullptr) {
            requestParams =
                optionalRequestParams(optional->requestParams, optional->requestParamsCount);
            requestBody = optionalText(optional->requestBody);
        }
        return kind.construct(values, std::move(requestParams), std::move(requestBody));
    });
}

const std::string& memberAsText(const std::string& text) {
    return text;
}

// A list reaches the host as a JSON array text.
std::string memberAsText(const std::vector<std::string>& list) {
    return jsonText(list);
}

// True when `stem` is the members joined by "_", the first one capitalised: the host-facing
// selector that the C names are made of.
constexpr bool stemSpells(std::string_view stem, std::initializer_list<std::string_view> members) {
    bool first = true;
    for (std::string_view member : members) {
        if (!first) {
            if (stem.empty() || stem.front() != '_') {
                return false;
            }
            stem.remove_prefix(1);
        }
        if (stem.size() < member.size()) {
            return false;
        }
        for (std::size_t i = 0; i < member.size(); ++i) {
            char expected = member[i];
            if (first && i == 0 && expected >= 'a' && expected <= 'z') {
                expected = static_cast<char>(expected - 'a' + 'A');
            }
            if (stem[i] != expected) {
                return false;
            }
        }
        stem.remove_prefix(member.size());
        first = false;
    }
    return stem.empty();
}

}  // namespace

// Per member kind: its C parameters (each with a leading comma), what the entry point hands over
// of them, and the constructor argument made of the checked copy.
#define ZOL_C_PARAMETERS_Text(name) , const char* name
// clang-format off
#define ZOL_C_PARAMETERS_TextList(name) , const char* const* name, size_t name##Count
#define ZOL_C_MEMBER_Text(name) {name, nullptr, 0},
#define ZOL_C_MEMBER_TextList(name) {nullptr, name, name##Count},
#define ZOL_C_IS_LIST_Text false
#define ZOL_C_IS_LIST_TextList true
#define ZOL_C_VALUE_Text text
#define ZOL_C_VALUE_TextList list

#define ZOL_C_PARAMETERS(Record, kind, name) ZOL_C_PARAMETERS_##kind(name)
#define ZOL_C_MEMBER(Record, kind, name) ZOL_C_MEMBER_##kind(name)
#define ZOL_C_MEMBER_KIND(Record, kind, name) MemberKind{#name, ZOL_C_IS_LIST_##kind},
#define ZOL_C_MEMBER_VALUE(Record, kind, name) \
    std::move(members[indexOfMember(kMembersOf##Record, #name)].ZOL_C_VALUE_##kind),
#define ZOL_C_MEMBER_NAME(Record, kind, name) #name,
#define ZOL_WITHOUT_FIRST(...) ZOL_WITHOUT_FIRST_(__VA_ARGS__)
#define ZOL_WITHOUT_FIRST_(first, ...) __VA_ARGS__

#define ZOL_C_ACCESSOR(Record, kind, name)                                                      \
    char* ZolSolutions##Record##_##name(const ZolSolutions##Record* record) {                   \
        return recordText(__func__, record, &typeid(Record), Record::kSerialName,               \
                          [](const ZolPropertiesBase& r) {                                      \
                              return copyOut(memberAsText(static_cast<const Record&>(r).name())); \
                          });                                                                   \
    }

#define ZOL_C_OPTIONAL_PARAMETERS \
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount, const char* requestBody
#define ZOL_C_OPTIONAL_MEMBERS \
    const COptionalMembers optional{requestParams, requestParamsCount, requestBody}
// clang-format on

// A record's table for the shared routine: its members' kinds and its constructor.
#define ZOL_C_RECORD_KIND(Record, stem)                                                           \
    namespace {                                                                                   \
    constexpr MemberKind kMembersOf##Record[] = {                                                 \
        ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER_KIND, Record) MemberKind{}};                         \
    static_assert(std::size(kMembersOf##Record) <= kMaxMembers + 1);                              \
    constexpr RecordKind kKindOf##Record{                                                         \
        &typeid(Record), Record::kSerialName, kMembersOf##Record,                                 \
        std::size(kMembersOf##Record) - 1,                                                        \
        []([[maybe_unused]] MemberValues& members, std::optional<ZolRequestParams> requestParams, \
           std::optional<std::string> requestBody) {                                              \
            return newRecord<Record>(ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER_VALUE, Record)          \
                                         std::move(requestParams),                                \
                                     std::move(requestBody));                                     \
        }};                                                                                       \
    }

#define ZOL_C_VALUE_RECORD(Record, stem)                                                      \
    static_assert(stemSpells(#stem, {ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER_NAME, Record)}),    \
                  "the host-facing stem of " #Record " does not spell its members");          \
                                                                                              \
    ZolSolutions##Record* ZolSolutions##Record##_initWith##stem(                              \
        ZOL_WITHOUT_FIRST(ZOL_MEMBERS_OF_##Record(ZOL_C_PARAMETERS, Record))) {               \
        const CMember members[] = {ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER, Record)};            \
        return recordFromC(__func__, kKindOf##Record, nullptr, members, nullptr);             \
    }                                                                                         \
                                                                                              \
    ZolSolutions##Record* ZolSolutions##Record##_initWith##stem##_requestParams_requestBody(  \
        ZOL_WITHOUT_FIRST(ZOL_MEMBERS_OF_##Record(ZOL_C_PARAMETERS, Record)),                 \
        ZOL_C_OPTIONAL_PARAMETERS) {                                                          \
        const CMember members[] = {ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER, Record)};            \
        ZOL_C_OPTIONAL_MEMBERS;                                                               \
        return recordFromC(__func__, kKindOf##Record, nullptr, members, &optional);           \
    }                                                                                         \
                                                                                              \
    ZolSolutions##Record* ZolSolutions##Record##_doCopy##stem##_requestParams_requestBody(    \
        const ZolSolutions##Record* record ZOL_MEMBERS_OF_##Record(ZOL_C_PARAMETERS, Record), \
        ZOL_C_OPTIONAL_PARAMETERS) {                                                          \
        const CMember members[] = {ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER, Record)};            \
        ZOL_C_OPTIONAL_MEMBERS;                                                               \
        return recordFromC(__func__, kKindOf##Record, &record, members, &optional);           \
    }                                                                                         \
                                                                                              \
    ZOL_MEMBERS_OF_##Record(ZOL_C_ACCESSOR, Record)

ZOL_PROPERTIES_RECORDS(ZOL_C_RECORD_KIND)

extern "C" {

ZOL_VALUE_RECORDS(ZOL_C_VALUE_RECORD)

// The identity record has no members and no copy, and its short form is plain "init".
ZolSolutionsZolDefaultProperties* ZolSolutionsZolDefaultProperties_init(void) {
    return recordFromC(__func__, kKindOfZolDefaultProperties, nullptr, nullptr, nullptr);
}

ZolSolutionsZolDefaultProperties*
ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(ZOL_C_OPTIONAL_PARAMETERS) {
    ZOL_C_OPTIONAL_MEMBERS;
    return recordFromC(__func__, kKindOfZolDefaultProperties, nullptr, nullptr, &optional);
}

}  // extern "C"
