#include "bridge/BridgeJsonText.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "serialization/ZolJsonWriter.hpp"

namespace zolsolutions::detail {

namespace {

using Json = nlohmann::ordered_json;

void writeText(const Json& element, ZolJsonWriter& out) {
    if (!element.is_string()) {
        throw std::logic_error(std::string("a rendered record holds texts only, not a ") +
                               element.type_name());
    }
    out.string(element.get_ref<const std::string&>());
}

// A member's value: a string, or an array or object of strings.
void writeMemberValue(const Json& element, ZolJsonWriter& out) {
    if (element.is_array()) {
        out.beginArray();
        for (const Json& text : element.get_ref<const Json::array_t&>()) {
            writeText(text, out);
        }
        out.endArray();
    } else if (element.is_object()) {
        out.beginObject();
        for (const auto& [name, text] : element.get_ref<const Json::object_t&>()) {
            out.anyName(name);
            writeText(text, out);
        }
        out.endObject();
    } else {
        writeText(element, out);
    }
}

}  // namespace

std::string jsonText(const std::vector<std::string>& list) {
    ZolJsonWriter out(64);
    out.beginArray();
    for (const std::string& text : list) {
        out.string(text);
    }
    out.endArray();
    return std::move(out).text();
}

std::string jsonText(const ZolRequestParams& pairs) {
    ZolJsonWriter out(64);
    out.beginObject();
    for (const auto& [key, value] : pairs) {
        out.anyMember(key, value);
    }
    out.endObject();
    return std::move(out).text();
}

std::string jsonText(const Json& properties) {
    if (!properties.is_object()) {
        throw std::logic_error(std::string("a rendered record is an object, not a ") +
                               properties.type_name());
    }
    ZolJsonWriter out(256);
    out.beginObject();
    for (const auto& [name, value] : properties.get_ref<const Json::object_t&>()) {
        out.anyName(name);
        writeMemberValue(value, out);
    }
    out.endObject();
    return std::move(out).text();
}

}  // namespace zolsolutions::detail
