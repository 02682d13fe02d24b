#include "serialization/ZolPropertiesBaseSerializer.hpp"

#include <string>
#include <utility>

#include "serialization/ZolCommonMembers.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"

namespace zolsolutions::detail {

using Json = nlohmann::ordered_json;

Json ZolPropertiesBaseSerializer::transformSerialize(Json element) const {
    // Both readings happen before the element is looked at, once per rendering, so the four
    // members describe one moment and one tracker.
    auto object = Json::object();
    ZolCommonMembers::readNow().addTo(object);
    if (!element.is_object()) {
        throw ZolSerializationError("The properties of '" + std::string(serialName()) +
                                    "' must be written as a JSON object, not " +
                                    element.type_name());
    }
    for (auto& [name, value] : element.items()) {
        if (name != "type") {
            object[name] = std::move(value);
        }
    }
    return object;
}

}  // namespace zolsolutions::detail
