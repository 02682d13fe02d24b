#include "model/featuretoggle/ZolJsonReading.hpp"

#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"

namespace zolsolutions::detail {

namespace {

std::string kindOf(const nlohmann::ordered_json& element) {
    switch (element.type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::array:
            return "an array";
        case nlohmann::ordered_json::value_t::string:
            return "a string";
        case nlohmann::ordered_json::value_t::boolean:
            return "a boolean";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            return "a number";
        default:
            return "an unexpected value";
    }
}

}  // namespace

std::string notAnObjectMessage(std::string_view serialName, std::string_view path,
                               std::string_view found) {
    return "Expected a JSON object for type with serial name '" + std::string(serialName) +
           "' at path: " + std::string(path) + ", but found " + std::string(found);
}

std::string missingFieldMessage(std::string_view field, std::string_view serialName,
                                std::string_view path) {
    return "Field '" + std::string(field) + "' is required for type with serial name '" +
           std::string(serialName) + "', but it was missing at path: " + std::string(path);
}

std::string notABooleanMessage(std::string_view field, std::string_view serialName,
                               std::string_view path, std::string_view found) {
    return "Expected a JSON boolean for field '" + std::string(field) +
           "' of type with serial name '" + std::string(serialName) +
           "' at path: " + std::string(path) + ", but found " + std::string(found);
}

const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& element,
                                            std::string_view serialName, const std::string& path) {
    if (!element.is_object()) {
        throw ZolJsonDecodingError(notAnObjectMessage(serialName, path, kindOf(element)));
    }
    return element;
}

const nlohmann::ordered_json& requireMember(const nlohmann::ordered_json& object,
                                            std::string_view field, std::string_view serialName,
                                            const std::string& path) {
    const auto member = object.find(field);
    if (member == object.end()) {
        throw ZolJsonDecodingError(missingFieldMessage(field, serialName, path));
    }
    return *member;
}

bool requireBoolean(const nlohmann::ordered_json& element, std::string_view field,
                    std::string_view serialName, const std::string& path) {
    if (!element.is_boolean()) {
        throw ZolJsonDecodingError(notABooleanMessage(field, serialName, path, kindOf(element)));
    }
    return element.get<bool>();
}

std::string memberPath(const std::string& path, std::string_view field) {
    return path + "." + std::string(field);
}

}  // namespace zolsolutions::detail
