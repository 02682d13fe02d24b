/*
 * Builds the library's JSON configuration over a record registry. The constructor checks every
 * registration against the discriminator's name; parse runs a strict text check before nlohmann
 * builds the tree; writePolymorphic puts the discriminator ahead of a registration's output.
 * Errors from both reading stages are rethrown as ZolSerializationError.
 */
#include "serialization/ZolJson.hpp"

#include <algorithm>
#include <utility>

#include "serialization/ZolJsonStringEscapes.hpp"
#include "serialization/ZolJsonSyntaxError.hpp"
#include "serialization/ZolJsonTextCheck.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions::detail {

using Json = nlohmann::ordered_json;

ZolJson::ZolJson(ZolRecordRegistry module) : module_(std::move(module)) {
    for (const auto& registration : module_.registrations()) {
        const auto& members = registration.wrapped().memberNames;
        // Refused here, once, so that writePolymorphic can put "type" first without a member of
        // the same name overwriting it later.
        if (std::find(members.begin(), members.end(), kClassDiscriminator) != members.end()) {
            throw ZolSerializationError(
                "The record '" + std::string(registration.serialName()) +
                "' declares a member named '" + std::string(kClassDiscriminator) +
                "', which is the class discriminator of polymorphic records");
        }
    }
}

std::string ZolJson::renderText(std::string_view text) const {
    std::string quoted;
    // Two extra bytes for the quotation marks; escaped or replaced characters can grow the string
    // past this.
    quoted.reserve(text.size() + 2);
    appendJsonString(text, quoted);
    return quoted;
}

Json ZolJson::parse(std::string_view text) const {
    try {
        // The library's own check runs first, so text nested deeper than kMaxJsonTreeDepth is
        // refused before nlohmann builds a recursive tree.
        checkJsonText(text, kMaxJsonTreeDepth);
    } catch (const ZolJsonSyntaxError& error) {
        throw ZolSerializationError(
            std::string(error.nestingLimit() ? "JSON text refused: " : "Malformed JSON: ") +
            error.what());
    }
    try {
        // A null callback with exceptions allowed makes nlohmann throw on error; the final false
        // keeps comments refused, as the strict check does.
        return Json::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const Json::exception& error) {
        // Well-formed, but beyond what a tree holds: a number no double can hold (1e999), or an
        // escaped surrogate without its partner.
        throw ZolSerializationError(std::string("Malformed JSON: ") + error.what());
    }
}

Json ZolJson::writePolymorphic(const ZolPropertiesBase& record) const {
    const ZolPropertiesBaseSerializer& registration = module_.serializerFor(record);
    Json shaped = registration.serialize(record);
    auto object = Json::object();
    // Inserted first so that ordered_json keeps "type" at the front; the loop then appends the
    // registration's members in their order.
    object[std::string(kClassDiscriminator)] = std::string(registration.serialName());
    for (auto& [name, value] : shaped.items()) {
        object[name] = std::move(value);
    }
    return object;
}

}  // namespace zolsolutions::detail
