#pragma once
// The tree-based readers of the three toggle records, reachable from the record type as
// ZolFeatureToggleSerializer<Record>. Documents are read by the streaming reader; this one reads
// an element already parsed, word for word with the same failures, and serves as its reference.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "model/featuretoggle/ZolFeatureToggleLevels.hpp"

namespace zolsolutions::detail {

template <typename Record>
struct ZolFeatureToggleSerializer {
    static constexpr std::string_view serialName =
        kFeatureToggleLevels[featureToggleLevelOf<Record>()].serialName;

    /// Requires the declared member at every level below and ignores every other one. `path` is
    /// where the element sits in the whole document, for error messages; "$" is the root.
    static Record read(const nlohmann::ordered_json& element, const std::string& path = "$");
};

}  // namespace zolsolutions::detail
