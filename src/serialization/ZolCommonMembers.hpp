#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/properties/ZolPropertiesBaseModule.hpp"

namespace zolsolutions::detail {

class ZolJsonWriter;

/// The four members every rendered record starts with: platform, clientId and personId from one
/// identity snapshot, timestamp from one clock reading. Written two ways, into a tree and as
/// text, side by side here so that both give the same names in the same order.
struct ZolCommonMembers {
    std::shared_ptr<const ZolPropertiesBaseModule::Identity> identity;
    std::string timestamp;

    /// The identity first, then the clock. Throws ZolNotInitializedError while no tracker was
    /// constructed, std::invalid_argument for a clock reading that is not a number.
    static ZolCommonMembers readNow();

    /// Puts the four members, as JSON strings, into `object`.
    void addTo(nlohmann::ordered_json& object) const;
    /// Writes the four members into an open object.
    void writeTo(ZolJsonWriter& out) const;
    /// About how many bytes writeTo(ZolJsonWriter&) writes.
    std::size_t textSize() const;
};

}  // namespace zolsolutions::detail
