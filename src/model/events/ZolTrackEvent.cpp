/*
 * A track envelope holds the common fields plus a shared property record. toJson and the public
 * renderJson both reach the private renderJson, so an envelope and a sender holding the same
 * fields get the same text. The record is rendered before the writer is made, and then the common
 * members and the record follow in one buffer.
 */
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
    return renderJson(commonFields(), *properties_);
}

std::string ZolTrackEvent::renderJson(std::string_view sessionId, std::string_view personId,
                                      ZolEvent event, ZolEventType eventType,
                                      const std::shared_ptr<const ZolPropertiesBase>& properties) {
    if (!properties) {
        // As the constructor refuses it.
        detail::requireProperties(nullptr, "ZolTrackEvent");
    }
    // By here the record is known to be non-null, so it is passed on by reference.
    return renderJson({sessionId, personId, event, eventType}, *properties);
}

std::string ZolTrackEvent::renderJson(const CommonFields& fields,
                                      const ZolPropertiesBase& properties) {
    // The record first: when its registration, the identity or the clock fails, nothing else is
    // done, and nothing has been written.
    const detail::ZolPropertiesText text(properties, detail::ZolSerializerModule::module());
    // The buffer is sized from the common estimate, the fixed properties member text and the
    // rendered record's size.
    detail::ZolJsonWriter out(commonMembersTextSize(fields) + kPropertiesMemberSize + text.size());
    out.beginObject();
    writeCommonMembers(fields, out);
    out.name("properties");
    text.writeTo(out);
    out.endObject();
    return std::move(out).text();
}

std::string ZolTrackEvent::toString() const {
    // The kind's part closes the parenthesis that printedCommonFields leaves open.
    return printedCommonFields("ZolTrackEvent") + ", properties=" + properties_->toString() + ")";
}

bool ZolTrackEvent::equals(const ZolEventBase& other) const {
    const auto* that = dynamic_cast<const ZolTrackEvent*>(&other);
    // Records compare by value, not by pointer, so envelopes holding different but equal records
    // are equal.
    return that != nullptr && sameCommonFields(*that) && *properties_ == *that->properties_;
}

std::int32_t ZolTrackEvent::hashCode() const {
    // The record's own hash is folded in after the common fields.
    return detail::combineHash(commonFieldsHash(), properties_->hashCode());
}

}  // namespace zolsolutions
