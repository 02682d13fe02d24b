/*
 * Defines the tree-based reader once as a template and instantiates it for the three toggle
 * records. Reading walks the level table from the record's own level down to the answer level. At
 * each level it requires an object and its declared member, and it extends the error path by that
 * member before going one level deeper.
 */
#include "model/featuretoggle/ZolFeatureToggleSerializers.hpp"

#include "model/featuretoggle/ZolJsonReading.hpp"

namespace zolsolutions::detail {

template <typename Record>
Record ZolFeatureToggleSerializer<Record>::read(const nlohmann::ordered_json& element,
                                                const std::string& path) {
    const nlohmann::ordered_json* at = &element;
    std::string atPath = path;
    // The loop has no end test of its own and leaves only by returning at the answer level. A
    // record's level must therefore lie at or above kFeatureToggleAnswerLevel.
    for (std::size_t level = featureToggleLevelOf<Record>();; ++level) {
        const ZolFeatureToggleLevel& row = kFeatureToggleLevels[level];
        const auto& object = requireObject(*at, row.serialName, atPath);
        at = &requireMember(object, row.member, row.serialName, atPath);
        // The path grows only after the member is found. A missing member is reported at its
        // parent's path, and a wrong type at the member's own path.
        atPath = memberPath(atPath, row.member);
        if (level == kFeatureToggleAnswerLevel) {
            // Only the deepest member holds a value. The levels above it contribute nothing but
            // the nesting, so one boolean builds any of the three records.
            return featureToggleRecord<Record>(
                requireBoolean(*at, row.member, row.serialName, atPath));
        }
    }
}

// The template body lives only in this file, so these three record types are the only ones read
// can be used with.
template struct ZolFeatureToggleSerializer<ZolBooleanValue>;
template struct ZolFeatureToggleSerializer<ZolFeatureToggleFields>;
template struct ZolFeatureToggleSerializer<ZolFeatureToggleResponse>;

}  // namespace zolsolutions::detail
