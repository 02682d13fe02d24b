/*
 * Builds compact JSON text with one writer per call: a list of strings becomes an array, and
 * request parameters become an object whose members keep the parameters' order.
 */
#include "bridge/BridgeJsonText.hpp"

#include <string>
#include <utility>
#include <vector>

#include "serialization/ZolJsonWriter.hpp"

namespace zolsolutions::detail {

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

}  // namespace zolsolutions::detail
