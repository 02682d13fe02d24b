/*
 * Writes and reads property records as one closed family. On writing, the serializer is the first
 * registered record serializer, in serial-name order, that handles the record; on reading, it is
 * the one whose serial name equals the "type" member. The family list is built from
 * ZolSerializerModule's registry on first use and never changes after that.
 */
#include "serialization/ZolClosedFamilySerializer.hpp"

#include <algorithm>
#include <string>

#include "serialization/ZolJson.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions::detail {

using Json = nlohmann::ordered_json;

const std::vector<const ZolRecordSerializer*>& closedFamilySerializers() {
    // The family knows its types by name: the registry's serializers in serial-name order.
    static const std::vector<const ZolRecordSerializer*> family = [] {
        std::vector<const ZolRecordSerializer*> serializers;
        for (const auto& registration : ZolSerializerModule::module().registrations()) {
            serializers.push_back(&registration.wrapped());
        }
        // Sorting fixes the search order, so when two serializers handle the same record, the one
        // with the smaller serial name is chosen.
        std::sort(serializers.begin(), serializers.end(),
                  [](const auto* a, const auto* b) { return a->serialName < b->serialName; });
        return serializers;
    }();
    return family;
}

const ZolRecordSerializer& closedFamilySerializerFor(const ZolPropertiesBase& record) {
    for (const ZolRecordSerializer* serializer : closedFamilySerializers()) {
        // The first match in serial-name order is returned; when none matches, the loop ends and
        // the error below is thrown.
        if (serializer->handles(record)) {
            return *serializer;
        }
    }
    throw ZolSerializationError("Serializer for subclass '" + std::string(record.serialName()) +
                                "' is not found in the polymorphic scope of '" +
                                std::string(kPropertiesFamilySerialName) + "'");
}

Json writeClosedFamily(const ZolPropertiesBase& record) {
    const ZolRecordSerializer& serializer = closedFamilySerializerFor(record);
    auto object = Json::object();
    // The discriminator is set before the members so that ordered_json writes it first.
    object[std::string(ZolJson::kClassDiscriminator)] = std::string(serializer.serialName);
    serializer.writeMembers(record, object);
    return object;
}

std::shared_ptr<const ZolPropertiesBase> readClosedFamily(const Json& element) {
    const std::string family(kPropertiesFamilySerialName);
    if (!element.is_object()) {
        throw ZolSerializationError("Expected a JSON object for '" + family + "', but found " +
                                    element.type_name());
    }
    // A lookup by key, so "type" is found wherever it stands in the object, not only at the front.
    const auto discriminator = element.find(ZolJson::kClassDiscriminator);
    if (discriminator == element.end()) {
        throw ZolSerializationError("Class discriminator 'type' is required for '" + family +
                                    "', but it was missing");
    }
    if (!discriminator->is_string()) {
        throw ZolSerializationError("Class discriminator 'type' of '" + family +
                                    "' must be a JSON string, but found " +
                                    discriminator->type_name());
    }
    // An exact, case-sensitive comparison: for example "Type", or a serial name with extra spaces,
    // matches no serializer.
    const auto& serialName = discriminator->get_ref<const std::string&>();
    for (const ZolRecordSerializer* serializer : closedFamilySerializers()) {
        if (serializer->serialName == serialName) {
            // The whole element, "type" included, goes to the record serializer, whose own errors
            // pass through unchanged.
            return serializer->read(element);
        }
    }
    throw ZolSerializationError("Serializer for subclass '" + serialName +
                                "' is not found in the polymorphic scope of '" + family + "'");
}

std::shared_ptr<const ZolPropertiesBase> readPropertiesFromClosedFamilyJson(std::string_view text) {
    // Parsing goes through the module's ZolJson, so syntax and nesting errors surface as
    // ZolSerializationError before any serializer is searched.
    return readClosedFamily(ZolSerializerModule::json().parse(text));
}

}  // namespace zolsolutions::detail
