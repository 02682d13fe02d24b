#pragma once
// Reading records out of JSON. Every failure becomes a ZolJsonDecodingError whose message says
// which field of which record, and where in the document ("$.fields.enabled"), so that a failed
// toggle lookup can be told apart from a switched-off one. The streaming document reader and the
// tree-based serializers word their failures through the same functions.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zolsolutions::detail {

/// "Expected a JSON object for type with serial name '...' at path: $.fields, but found null".
/// `found` is "null", "an object", "an array", "a string", "a boolean" or "a number".
std::string notAnObjectMessage(std::string_view serialName, std::string_view path,
                               std::string_view found);

/// "Field 'fields' is required for type with serial name '...', but it was missing at path: $".
std::string missingFieldMessage(std::string_view field, std::string_view serialName,
                                std::string_view path);

/// "Expected a JSON boolean for field 'booleanValue' of type with serial name '...' at path:
/// $.fields.enabled.booleanValue, but found a number".
std::string notABooleanMessage(std::string_view field, std::string_view serialName,
                               std::string_view path, std::string_view found);

/// `element` itself when it is an object; otherwise fails naming the record expected there.
const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& element,
                                            std::string_view serialName, const std::string& path);

/// The member `field` of `object` (already known to be an object); fails when it is missing.
const nlohmann::ordered_json& requireMember(const nlohmann::ordered_json& object,
                                            std::string_view field, std::string_view serialName,
                                            const std::string& path);

/// `element` as a boolean; numbers, texts and null are not accepted in its place.
bool requireBoolean(const nlohmann::ordered_json& element, std::string_view field,
                    std::string_view serialName, const std::string& path);

/// The path of member `field` below `path` ("$" and "fields" give "$.fields").
std::string memberPath(const std::string& path, std::string_view field);

}  // namespace zolsolutions::detail
