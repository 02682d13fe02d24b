// toJsonObject for JSON texts: the map is read as it streams and its values are copied as they
// were written, so a host's numbers keep their digits and no depth of nesting can exhaust the
// stack.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "serialization/ZolJsonCompactCopy.hpp"
#include "serialization/ZolJsonPullReader.hpp"
#include "serialization/ZolSerializerModule.hpp"
#include "zolsolutions/serialization/ZolSerializationError.hpp"
#include "zolsolutions/util/ZolMapExtensions.hpp"

namespace zolsolutions {

namespace {

using namespace zolsolutions::detail;

/// The JSON type of a value that begins with `event`, named as the map's error message has it.
const char* typeName(ZolJsonEvent event) {
    switch (event) {
        case ZolJsonEvent::kBeginArray:
            return "array";
        case ZolJsonEvent::kString:
            return "string";
        case ZolJsonEvent::kNumber:
            return "number";
        case ZolJsonEvent::kTrue:
        case ZolJsonEvent::kFalse:
            return "boolean";
        case ZolJsonEvent::kNull:
            return "null";
        default:
            return "object";
    }
}

/// Members of the map in order, each value as compact text; a repeated name keeps its first
/// place and takes the later value, as putting it into the map again would.
class MapMembers {
  public:
    void put(std::string name, std::string value) {
        const auto [known, added] = positions_.try_emplace(name, members_.size());
        if (added) {
            members_.emplace_back(std::move(name), std::move(value));
        } else {
            members_[known->second].second = std::move(value);
        }
    }

    std::string objectWithout(std::string_view excluded, const ZolJson& json) const {
        std::string object = "{";
        for (const auto& [name, value] : members_) {
            if (name == excluded) {
                continue;
            }
            if (object.size() > 1) {
                object.push_back(',');
            }
            object += json.renderText(name);
            object.push_back(':');
            object += value;
        }
        object.push_back('}');
        return object;
    }

  private:
    std::vector<std::pair<std::string, std::string>> members_;
    std::unordered_map<std::string, std::size_t> positions_;
};

std::string objectText(std::string_view text, const ZolJson& json) {
    ZolJsonPullReader reader(text);
    const ZolJsonEvent first = reader.next();
    if (first != ZolJsonEvent::kBeginObject) {
        // The whole text is checked first: malformed text fails as malformed.
        if (first == ZolJsonEvent::kBeginArray) {
            reader.skipRestOfContainer();
        }
        reader.next();
        throw std::invalid_argument(std::string("json must be a JSON object (a map), not ") +
                                    typeName(first));
    }
    MapMembers members;
    while (reader.next() == ZolJsonEvent::kMemberName) {
        std::string name;
        reader.appendText(name);
        std::string value;
        appendCompactValue(reader, json, value);
        members.put(std::move(name), std::move(value));
    }
    reader.next();  // the end of the text, or a failure for what follows the object
    return members.objectWithout(ZolJson::kClassDiscriminator, json);
}

}  // namespace

std::string toJsonObjectText(std::string_view json) {
    try {
        return objectText(json, ZolSerializerModule::json());
    } catch (const ZolJsonSyntaxError& error) {
        throw ZolSerializationError(std::string("Malformed JSON: ") + error.what());
    }
}

}  // namespace zolsolutions
