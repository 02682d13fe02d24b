#pragma once
// The envelopes' bodies as JSON trees, built member by member as the wire format defines them
// (the property record through its toJsonElement()): the reference that the directly written
// bodies (ZolEventBase::toJson) are compared with by the tests, the render fuzzer and the
// benchmark. Rendered with the library's JSON configuration it gives the same bytes and the same
// errors. The library never builds these trees itself, so this lives with the tests.

#include <utility>

#include <nlohmann/json.hpp>

#include "model/events/ZolCrashlyticsEvent.hpp"
#include "model/events/ZolEventBase.hpp"
#include "model/events/ZolTrackEvent.hpp"

namespace zoltest {

inline nlohmann::ordered_json envelopeTree(const zolsolutions::ZolEventBase& envelope) {
    const auto* track = dynamic_cast<const zolsolutions::ZolTrackEvent*>(&envelope);
    const auto* crash = dynamic_cast<const zolsolutions::ZolCrashlyticsEvent*>(&envelope);
    const zolsolutions::ZolPropertiesBase* record = track != nullptr   ? track->properties().get()
                                                    : crash != nullptr ? crash->properties().get()
                                                                       : nullptr;
    // The record is rendered first: when that fails, nothing else is done.
    nlohmann::ordered_json properties;
    if (record != nullptr) {
        properties = record->toJsonElement();
    }
    auto body = nlohmann::ordered_json::object();
    body["sessionId"] = envelope.sessionId();
    body["userId"] = envelope.personId();
    body["event"] = zolsolutions::eventName(envelope.event());
    body["eventType"] = zolsolutions::eventTypeName(envelope.eventType());
    if (record != nullptr) {
        body["properties"] = std::move(properties);
    }
    if (crash != nullptr) {
        body["stackTrace"] = crash->stackTrace();
    }
    return body;
}

}  // namespace zoltest
