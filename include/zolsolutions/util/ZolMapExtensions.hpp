#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// Copies `map` into a JSON object but for an entry keyed "type": reserving "type" keeps a class
/// discriminator off the wire.
/// \param map The entries, in order.
/// \return A JSON object with every entry of `map` except one keyed "type", in the map's order;
/// values are taken as they are.
ZOLSOLUTIONS_API nlohmann::ordered_json toJsonObject(
    const nlohmann::ordered_map<std::string, nlohmann::ordered_json>& map);

/// The same for entries held as a list of pairs.
/// \param entries The entries, in order; a repeated key replaces the earlier value in place, as
/// putting it into an ordered map would.
/// \return The object, without an entry keyed "type".
ZOLSOLUTIONS_API nlohmann::ordered_json toJsonObject(
    const std::vector<std::pair<std::string, nlohmann::ordered_json>>& entries);

/// The same for a map given as JSON text, answered as compact JSON text. The text is read as it
/// streams, at any depth, and values are copied as written (1.10 and 23-digit numbers keep their
/// digits); names and strings are escaped again as the wire has them, a repeated name keeps its
/// first place and takes the later value, and "type" is left out at the top level only.
/// Throws ZolSerializationError ("Malformed JSON: ...") for a text that is not one JSON document,
/// std::invalid_argument when the document is not an object.
/// \param json A JSON object's text.
/// \return The object without its top-level "type" member, as compact JSON text.
ZOLSOLUTIONS_API std::string toJsonObjectText(std::string_view json);

}  // namespace zolsolutions
