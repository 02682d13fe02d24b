#pragma once
// The three toggle records nest one inside the other, each declaring one member:
// ZolFeatureToggleResponse{fields} > ZolFeatureToggleFields{enabled} >
// ZolBooleanValue{booleanValue}. This table is their one description: the printed forms, the JSON
// texts and the document reader take their names and paths from it.

#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"

namespace zolsolutions::detail {

struct ZolFeatureToggleLevel {
    std::string_view className;
    std::string_view serialName;
    std::string_view member;      // the one member the record declares
    std::string_view path;        // where the record sits in a whole document
    std::string_view memberPath;  // where its member sits
};

/// Outermost first; the last level's member is the boolean answer.
inline constexpr ZolFeatureToggleLevel kFeatureToggleLevels[] = {
    {"ZolFeatureToggleResponse", "model.featuretoggle.ZolFeatureToggleResponse", "fields", "$",
     "$.fields"},
    {"ZolFeatureToggleFields", "model.featuretoggle.ZolFeatureToggleFields", "enabled", "$.fields",
     "$.fields.enabled"},
    {"ZolBooleanValue", "model.featuretoggle.ZolBooleanValue", "booleanValue", "$.fields.enabled",
     "$.fields.enabled.booleanValue"},
};
inline constexpr std::size_t kFeatureToggleAnswerLevel = std::size(kFeatureToggleLevels) - 1;

/// The row of `Record` in kFeatureToggleLevels.
template <typename Record>
constexpr std::size_t featureToggleLevelOf() {
    if constexpr (std::is_same_v<Record, ZolFeatureToggleResponse>) {
        return 0;
    } else if constexpr (std::is_same_v<Record, ZolFeatureToggleFields>) {
        return 1;
    } else {
        static_assert(std::is_same_v<Record, ZolBooleanValue>, "not a toggle record");
        return kFeatureToggleAnswerLevel;
    }
}

/// The answer a record holds, whatever its level.
template <typename Record>
constexpr bool featureToggleAnswer(const Record& record) {
    if constexpr (std::is_same_v<Record, ZolFeatureToggleResponse>) {
        return record.fields().enabled().booleanValue();
    } else if constexpr (std::is_same_v<Record, ZolFeatureToggleFields>) {
        return record.enabled().booleanValue();
    } else {
        return record.booleanValue();
    }
}

/// The record of `Record`'s kind that holds `answer`.
template <typename Record>
constexpr Record featureToggleRecord(bool answer) {
    if constexpr (std::is_same_v<Record, ZolFeatureToggleResponse>) {
        return Record(ZolFeatureToggleFields(ZolBooleanValue(answer)));
    } else if constexpr (std::is_same_v<Record, ZolFeatureToggleFields>) {
        return Record(ZolBooleanValue(answer));
    } else {
        return Record(answer);
    }
}

}  // namespace zolsolutions::detail
