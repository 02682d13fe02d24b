#include "model/events/ZolTrackEvent.hpp"

#include <stdexcept>
#include <utility>

#include "model/events/ZolEnvelopeProperties.hpp"
#include "serialization/ZolJsonWriter.hpp"
#include "serialization/ZolPropertiesText.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "util/ZolHash.hpp"

namespace zolsolutions {

namespace {
// ,"properties":
constexpr std::size_t kPropertiesMemberSize = 14;
}  // namespace

ZolTrackEvent::ZolTrackEvent(std::string sessionId, std::string personId, ZolEvent event,
                             ZolEventType eventType,
                             std::shared_ptr<const ZolPropertiesBase> properties)
    : ZolEventBase(std::move(sessionId), std::move(personId), event, eventType),
      properties_(detail::requireProperties(std::move(properties), "ZolTrackEvent")) {}

std::string ZolTrackEvent::toJson() const {
    // The record first: when its registration, the identity or the clock fails, nothing else is
    // done, and nothing has been written.
    const detail::ZolPropertiesText properties(*properties_, detail::ZolSerializerModule::module());
    detail::ZolJsonWriter out(commonMembersTextSize() + kPropertiesMemberSize + properties.size());
    out.beginObject();
    writeCommonMembers(out);
    out.name("properties");
    properties.writeTo(out);
    out.endObject();
    return std::move(out).text();
}

std::string ZolTrackEvent::toString() const {
    return printedCommonFields("ZolTrackEvent") + ", properties=" + properties_->toString() + ")";
}

bool ZolTrackEvent::equals(const ZolEventBase& other) const {
    const auto* that = dynamic_cast<const ZolTrackEvent*>(&other);
    return that != nullptr && sameCommonFields(*that) && *properties_ == *that->properties_;
}

std::int32_t ZolTrackEvent::hashCode() const {
    return detail::combineHash(commonFieldsHash(), properties_->hashCode());
}

}  // namespace zolsolutions
