// The envelopes' bodies as JSON trees: the reference the directly written bodies are compared
// with. Nothing in the library calls this, so it sits apart, where the linker can leave it out.
#include <utility>

#include "model/events/ZolCrashlyticsEvent.hpp"
#include "model/events/ZolEventBase.hpp"
#include "model/events/ZolTrackEvent.hpp"

namespace zolsolutions {

nlohmann::ordered_json ZolEventBase::toJsonTree() const {
    const auto* track = dynamic_cast<const ZolTrackEvent*>(this);
    const auto* crash = dynamic_cast<const ZolCrashlyticsEvent*>(this);
    const ZolPropertiesBase* record = track != nullptr   ? track->properties().get()
                                      : crash != nullptr ? crash->properties().get()
                                                         : nullptr;
    // The record is rendered first: when that fails, nothing else is done.
    nlohmann::ordered_json properties;
    if (record != nullptr) {
        properties = record->toJsonElement();
    }
    auto body = nlohmann::ordered_json::object();
    body["sessionId"] = sessionId_;
    body["userId"] = personId_;
    body["event"] = eventName(event());
    body["eventType"] = eventTypeName(eventType());
    if (record != nullptr) {
        body["properties"] = std::move(properties);
    }
    if (crash != nullptr) {
        body["stackTrace"] = crash->stackTrace();
    }
    return body;
}

}  // namespace zolsolutions
