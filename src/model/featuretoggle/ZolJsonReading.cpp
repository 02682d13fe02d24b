/*
 * Builds the failure texts shared by the toggle readers. Each function concatenates the quoted
 * field and serial name with the document path and, where given, a description of what was found
 * instead. The functions only format text; they neither check anything nor throw.
 */
#include "model/featuretoggle/ZolJsonReading.hpp"

namespace zolsolutions::detail {

std::string notAnObjectMessage(std::string_view serialName, std::string_view path,
                               std::string_view found) {
    return "Expected a JSON object for type with serial name '" + std::string(serialName) +
           "' at path: " + std::string(path) + ", but found " + std::string(found);
}

std::string missingFieldMessage(std::string_view field, std::string_view serialName,
                                std::string_view path) {
    // The path given here is where the member was looked for, so it ends at the parent, not at the
    // missing field.
    return "Field '" + std::string(field) + "' is required for type with serial name '" +
           std::string(serialName) + "', but it was missing at path: " + std::string(path);
}

std::string notABooleanMessage(std::string_view field, std::string_view serialName,
                               std::string_view path, std::string_view found) {
    // Unlike the missing-field text, this path already ends with the field's name, because the
    // value exists and has its own location.
    return "Expected a JSON boolean for field '" + std::string(field) +
           "' of type with serial name '" + std::string(serialName) +
           "' at path: " + std::string(path) + ", but found " + std::string(found);
}

}  // namespace zolsolutions::detail
