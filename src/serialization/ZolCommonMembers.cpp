/*
 * Takes one identity snapshot and one timestamp together, so that both renderings of a record
 * carry the same values. addTo, writeTo and textSize dereference identity, which must therefore be
 * non-null.
 */
#include "serialization/ZolCommonMembers.hpp"

#include <utility>

#include "serialization/ZolJsonWriter.hpp"
#include "util/ZolClock.hpp"

namespace zolsolutions::detail {

ZolCommonMembers ZolCommonMembers::readNow() {
    auto identity = ZolPropertiesBaseModule::instance().snapshot();
    // The snapshot is taken before the clock is read, so a missing tracker is reported even when
    // the clock would also fail.
    return {std::move(identity), formatTimestamp(nowSecondsSince1970())};
}

void ZolCommonMembers::addTo(nlohmann::ordered_json& object) const {
    object["platform"] = identity->platform;
    object["clientId"] = identity->clientId;
    object["personId"] = identity->personId;
    object["timestamp"] = timestamp;
}

void ZolCommonMembers::writeTo(ZolJsonWriter& out) const {
    out.member("platform", identity->platform);
    out.member("clientId", identity->clientId);
    out.member("personId", identity->personId);
    out.member("timestamp", timestamp);
}

std::size_t ZolCommonMembers::textSize() const {
    // Names, quotation marks, colons and commas of the four members.
    constexpr std::size_t kPunctuatedNames = 57;
    return kPunctuatedNames + identity->platform.size() + identity->clientId.size() +
           identity->personId.size() + timestamp.size();
}

}  // namespace zolsolutions::detail
