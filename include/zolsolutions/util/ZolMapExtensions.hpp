#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// A JSON object with every entry of `map` except one keyed "type", in the map's order; values
/// are taken as they are. Reserving "type" keeps a class discriminator off the wire.
ZOLSOLUTIONS_API nlohmann::ordered_json toJsonObject(
    const nlohmann::ordered_map<std::string, nlohmann::ordered_json>& map);

/// The same for entries held as a list of pairs (a repeated key replaces the earlier value in
/// place, as putting it into an ordered map would).
ZOLSOLUTIONS_API nlohmann::ordered_json toJsonObject(
    const std::vector<std::pair<std::string, nlohmann::ordered_json>>& entries);

/// The same for a map given as JSON text, answered as compact JSON text. The text is read as it
/// streams, at any depth, and values are copied as written (1.10 and 23-digit numbers keep their
/// digits); names and strings are escaped again as the wire has them, a repeated name keeps its
/// first place and takes the later value, and "type" is left out at the top level only.
/// Throws ZolSerializationError ("Malformed JSON: ...") for a text that is not one JSON document,
/// std::invalid_argument when the document is not an object.
ZOLSOLUTIONS_API std::string toJsonObjectText(std::string_view json);

}  // namespace zolsolutions
