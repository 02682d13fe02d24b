#pragma once
// The failures of reading toggle records out of JSON, as ZolJsonDecodingError messages that say
// which field of which record, and where in the document ("$.fields.enabled"), so that a failed
// toggle lookup can be told apart from a switched-off one. Every reader of toggle documents words
// its failures through these functions, so that they fail alike.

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

}  // namespace zolsolutions::detail
