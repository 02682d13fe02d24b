/*
 * A crash envelope holds the common fields, the host's property record and a stack trace text. It
 * renders them as the request body and can also print, compare and hash them. toJson renders the
 * record before any member is written, and sizes the writer from the common estimate, the fixed
 * member text and the two variable parts.
 */
#include "model/events/ZolCrashlyticsEvent.hpp"

#include <utility>

#include "model/events/ZolEnvelopeProperties.hpp"
#include "serialization/ZolJsonWriter.hpp"
#include "serialization/ZolPropertiesText.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "util/ZolHash.hpp"

namespace zolsolutions {

namespace {
// ,"properties": and ,"stackTrace":""
constexpr std::size_t kPropertiesAndStackTraceMembersSize = 30;
}  // namespace

ZolCrashlyticsEvent::ZolCrashlyticsEvent(std::string sessionId, std::string personId,
                                         ZolEvent event, ZolEventType eventType,
                                         std::shared_ptr<const ZolPropertiesBase> properties,
                                         std::string stackTrace)
    : ZolEventBase(std::move(sessionId), std::move(personId), event, eventType),
      properties_(detail::requireProperties(std::move(properties), "ZolCrashlyticsEvent")),
      stackTrace_(std::move(stackTrace)) {}

std::string ZolCrashlyticsEvent::toJson() const {
    // The record first: when its registration, the identity or the clock fails, nothing else is
    // done, and nothing has been written.
    const detail::ZolPropertiesText properties(*properties_, detail::ZolSerializerModule::module());
    detail::ZolJsonWriter out(commonMembersTextSize(commonFields()) +
                              kPropertiesAndStackTraceMembersSize + properties.size() +
                              stackTrace_.size());
    out.beginObject();
    writeCommonMembers(commonFields(), out);
    out.name("properties");
    properties.writeTo(out);
    out.member("stackTrace", stackTrace_);
    out.endObject();
    return std::move(out).text();
}

std::string ZolCrashlyticsEvent::toString() const {
    // The kind's part closes the parenthesis that printedCommonFields leaves open.
    return printedCommonFields("ZolCrashlyticsEvent") + ", properties=" + properties_->toString() +
           ", stackTrace=" + stackTrace_ + ")";
}

bool ZolCrashlyticsEvent::equals(const ZolEventBase& other) const {
    // An envelope of another kind is never equal to this one, even when its common fields are
    // equal.
    const auto* that = dynamic_cast<const ZolCrashlyticsEvent*>(&other);
    // Records compare by value, so two envelopes holding different but equal records are equal.
    return that != nullptr && sameCommonFields(*that) && *properties_ == *that->properties_ &&
           stackTrace_ == that->stackTrace_;
}

std::int32_t ZolCrashlyticsEvent::hashCode() const {
    const std::int32_t hash = detail::combineHash(commonFieldsHash(), properties_->hashCode());
    // The trace is folded in last, after the common fields and the record's own hash.
    return detail::combineHash(hash, detail::textHash(stackTrace_));
}

}  // namespace zolsolutions
