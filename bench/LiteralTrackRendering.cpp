/*
 * Renders a track body by the long route, for comparison with the library's direct writing. The
 * properties record passes through its registered serializer and transformer, and gains the class
 * discriminator as its first member. It is then rendered to text, parsed back and stripped of the
 * discriminator, and replaces the properties in the envelope's tree. Ordered JSON and ordered maps
 * keep members in insertion order throughout, so the output's member order follows the order of
 * insertion.
 */
#include "LiteralTrackRendering.hpp"

#include <nlohmann/json.hpp>

#include "serialization/ZolClosedFamilySerializer.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "support/TreeRendering.hpp"
#include "zolsolutions/util/ZolMapExtensions.hpp"

namespace zolbench {

namespace {

using namespace zolsolutions;
using Json = nlohmann::ordered_json;
using JsonMap = nlohmann::ordered_map<std::string, Json>;

JsonMap copyIntoMap(const Json& object) {
    JsonMap map;
    for (const auto& [name, value] : object.items()) {
        map[name] = value;
    }
    return map;
}

// toJsonElement: the record serializer's tree, reshaped by the transformer, written with the
// class discriminator first, rendered to text, parsed back, "type" removed.
Json literalPropertiesElement(const ZolPropertiesBase& record) {
    const detail::ZolJson& json = detail::ZolSerializerModule::json();
    const detail::ZolPropertiesBaseSerializer& registration = json.module().serializerFor(record);
    const Json ownMembers = registration.wrapped().write(record);
    const Json reshaped = registration.transformSerialize(ownMembers);
    Json polymorphic = Json::object();
    // Written before the reshaped members, so the discriminator comes first in the ordered object.
    polymorphic[std::string(detail::ZolJson::kClassDiscriminator)] =
        std::string(registration.serialName());
    for (const auto& [name, value] : reshaped.items()) {
        polymorphic[name] = value;
    }
    const std::string text = zoltest::renderTree(polymorphic);
    const Json parsed = json.parse(text);
    JsonMap map = copyIntoMap(parsed);
    // Erasing from the ordered map leaves the other members in their order.
    map.erase(std::string(detail::ZolJson::kClassDiscriminator));
    return Json(map);
}

// The envelope as its own record layout writes it: enumerators by their upper-case names, the
// properties through the closed-family serializer.
Json envelopeTree(const ZolTrackEvent& envelope) {
    Json tree = Json::object();
    tree["sessionId"] = envelope.sessionId();
    tree["userId"] = envelope.personId();
    tree["event"] = std::string(name(envelope.event()));
    tree["eventType"] = std::string(name(envelope.eventType()));
    tree["properties"] = detail::writeClosedFamily(*envelope.properties());
    return tree;
}

}  // namespace

std::string literalTrackBody(const ZolTrackEvent& envelope) {
    Json properties = literalPropertiesElement(*envelope.properties());
    JsonMap map = copyIntoMap(envelopeTree(envelope));
    // Assigning to names the tree already has replaces the values in place, so the members stay in
    // the order sessionId, userId, event, eventType, properties.
    map["properties"] = std::move(properties);
    map["event"] = eventName(envelope.event());
    map["eventType"] = eventTypeName(envelope.eventType());
    return zoltest::renderTree(toJsonObject(map));
}

}  // namespace zolbench
