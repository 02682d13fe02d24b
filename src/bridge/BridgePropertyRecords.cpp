// Each kind of property record through the C interface: its short and full initialisers, its
// copy and the accessors of its own members, generated from the records' member tables. The
// names follow the host-facing ones: "ZolSolutions" + record + "_initWith" + stem, where the stem
// is the one ZOL_VALUE_RECORDS gives (checked below against the members).
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

template <typename Body>
ZolSolutionsZolPropertiesBase* recordCall(const char* function, Body body) {
    return bridgeCall(function, static_cast<ZolSolutionsZolPropertiesBase*>(nullptr), body);
}

template <typename Record>
ZolSolutionsZolPropertiesBase* copyHandle(Record&& copy) {
    return recordHandle(std::make_shared<const Record>(std::move(copy)));
}

std::optional<ZolRequestParams> params(const ZolSolutionsRequestParam* requestParams,
                                       std::size_t count) {
    return optionalRequestParams(requestParams, count);
}

template <typename Record, typename Read>
char* memberText(const char* function, const ZolSolutionsZolPropertiesBase* handle, Read read) {
    return bridgeCall(function, static_cast<char*>(nullptr),
                      [&] { return copyOut(read(recordOf<Record>(handle))); });
}

const std::string& memberAsText(const std::string& text) {
    return text;
}

// A list reaches the host as a JSON array text.
std::string memberAsText(const std::vector<std::string>& list) {
    return jsonText(nlohmann::ordered_json(list));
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

// Per member kind: its C parameters (each with a leading comma) and the C++ value made of them.
#define ZOL_C_PARAMETERS_Text(name) , const char* name
// clang-format off
#define ZOL_C_PARAMETERS_TextList(name) , const char* const* name, size_t name##Count
#define ZOL_C_ARGUMENT_Text(name) requiredText(name, #name)
#define ZOL_C_ARGUMENT_TextList(name) requiredTexts(name, name##Count, #name)

#define ZOL_C_PARAMETERS(Record, kind, name) ZOL_C_PARAMETERS_##kind(name)
#define ZOL_C_ARGUMENT(Record, kind, name) ZOL_C_ARGUMENT_##kind(name),
#define ZOL_C_MEMBER_NAME(Record, kind, name) #name,
#define ZOL_WITHOUT_FIRST(...) ZOL_WITHOUT_FIRST_(__VA_ARGS__)
#define ZOL_WITHOUT_FIRST_(first, ...) __VA_ARGS__

#define ZOL_C_ACCESSOR(Record, kind, name)                                                 \
    char* ZolSolutions##Record##_##name(const ZolSolutions##Record* record) {              \
        return memberText<Record>(__func__, record,                                        \
                                  [](const Record& r) { return memberAsText(r.name()); }); \
    }

#define ZOL_C_OPTIONAL_PARAMETERS \
    const ZolSolutionsRequestParam* requestParams, size_t requestParamsCount, const char* requestBody
#define ZOL_C_OPTIONAL_ARGUMENTS \
    params(requestParams, requestParamsCount), optionalText(requestBody)
// clang-format on

#define ZOL_C_VALUE_RECORD(Record, stem)                                                           \
    static_assert(stemSpells(#stem, {ZOL_MEMBERS_OF_##Record(ZOL_C_MEMBER_NAME, Record)}),         \
                  "the host-facing stem of " #Record " does not spell its members");               \
                                                                                                   \
    ZolSolutions##Record* ZolSolutions##Record##_initWith##stem(                                   \
        ZOL_WITHOUT_FIRST(ZOL_MEMBERS_OF_##Record(ZOL_C_PARAMETERS, Record))) {                    \
        return recordCall(__func__, [&] {                                                          \
            return newRecord<Record>(ZOL_MEMBERS_OF_##Record(ZOL_C_ARGUMENT, Record) std::nullopt, \
                                     std::nullopt);                                                \
        });                                                                                        \
    }                                                                                              \
                                                                                                   \
    ZolSolutions##Record* ZolSolutions##Record##_initWith##stem##_requestParams_requestBody(       \
        ZOL_WITHOUT_FIRST(ZOL_MEMBERS_OF_##Record(ZOL_C_PARAMETERS, Record)),                      \
        ZOL_C_OPTIONAL_PARAMETERS) {                                                               \
        return recordCall(__func__, [&] {                                                          \
            return newRecord<Record>(ZOL_MEMBERS_OF_##Record(ZOL_C_ARGUMENT, Record)               \
                                         ZOL_C_OPTIONAL_ARGUMENTS);                                \
        });                                                                                        \
    }                                                                                              \
                                                                                                   \
    ZolSolutions##Record* ZolSolutions##Record##_doCopy##stem##_requestParams_requestBody(         \
        const ZolSolutions##Record* record ZOL_MEMBERS_OF_##Record(ZOL_C_PARAMETERS, Record),      \
        ZOL_C_OPTIONAL_PARAMETERS) {                                                               \
        return recordCall(__func__, [&] {                                                          \
            return copyHandle(recordOf<Record>(record).copy(                                       \
                ZOL_MEMBERS_OF_##Record(ZOL_C_ARGUMENT, Record) ZOL_C_OPTIONAL_ARGUMENTS));        \
        });                                                                                        \
    }                                                                                              \
                                                                                                   \
    ZOL_MEMBERS_OF_##Record(ZOL_C_ACCESSOR, Record)

extern "C" {

ZOL_VALUE_RECORDS(ZOL_C_VALUE_RECORD)

// The identity record has no members and no copy, and its short form is plain "init".
ZolSolutionsZolDefaultProperties* ZolSolutionsZolDefaultProperties_init(void) {
    return recordCall(__func__, [] { return newRecord<ZolDefaultProperties>(); });
}

ZolSolutionsZolDefaultProperties*
ZolSolutionsZolDefaultProperties_initWithRequestParams_requestBody(ZOL_C_OPTIONAL_PARAMETERS) {
    return recordCall(__func__,
                      [&] { return newRecord<ZolDefaultProperties>(ZOL_C_OPTIONAL_ARGUMENTS); });
}

}  // extern "C"
