/*
 * Builds the standard registry from the ZOL_PROPERTIES_RECORDS list. Looks registrations up by
 * record or by serial name, each a linear scan in registration order, so the first match wins.
 */
#include "serialization/ZolRecordRegistry.hpp"

#include <string>

#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions::detail {

// Expands once per listed record into its wrapped serializer and a trailing comma, filling the
// vector's initializer list in list order.
#define ZOL_RECORD_REGISTRATION(Record, stem) \
    ZolPropertiesBaseSerializer(recordSerializer<Record>()),

ZolRecordRegistry ZolRecordRegistry::standard() {
    return ZolRecordRegistry({ZOL_PROPERTIES_RECORDS(ZOL_RECORD_REGISTRATION)});
}

const ZolPropertiesBaseSerializer& ZolRecordRegistry::serializerFor(
    const ZolPropertiesBase& record) const {
    for (const auto& registration : registrations_) {
        if (registration.wrapped().handles(record)) {
            return registration;
        }
    }
    // Reached only when no registration handles the record. The message names the record's own
    // serial name.
    throw ZolSerializationError("Serializer for subclass '" + std::string(record.serialName()) +
                                "' is not found in the polymorphic scope of "
                                "'model.properties.ZolPropertiesBase'");
}

const ZolPropertiesBaseSerializer* ZolRecordRegistry::find(
    std::string_view serialName) const noexcept {
    for (const auto& registration : registrations_) {
        if (registration.serialName() == serialName) {
            return &registration;
        }
    }
    return nullptr;
}

}  // namespace zolsolutions::detail
