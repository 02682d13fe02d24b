#pragma once
// The closed-family serializer of property records: a record as {"type": serial name, own
// members...}, without the common members, and back. It reads the same registry as polymorphic
// writing (ZolSerializerModule::module()).

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "serialization/ZolRecordSerializer.hpp"

namespace zolsolutions::detail {

inline constexpr std::string_view kPropertiesFamilySerialName =
    "model.properties.ZolPropertiesBase";

/// The registry's plain record serializers (not the transformers), in the family's order: by
/// serial name.
const std::vector<const ZolRecordSerializer*>& closedFamilySerializers();

/// The family's serializer of the record's type. Throws ZolSerializationError for a type outside
/// the family.
const ZolRecordSerializer& closedFamilySerializerFor(const ZolPropertiesBase& record);

/// First "type" with the record's serial name, then the record's own members.
nlohmann::ordered_json writeClosedFamily(const ZolPropertiesBase& record);

/// Reads an object by its "type" member (anywhere in the object). Throws ZolSerializationError
/// when "type" is missing, not a string or names no record of the family, and the record
/// serializer's errors otherwise.
std::shared_ptr<const ZolPropertiesBase> readClosedFamily(const nlohmann::ordered_json& element);

/// The same from text, parsed strictly.
std::shared_ptr<const ZolPropertiesBase> readPropertiesFromClosedFamilyJson(std::string_view text);

}  // namespace zolsolutions::detail
