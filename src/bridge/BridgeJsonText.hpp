#pragma once
// JSON handed to the host as text. Written directly, with the escapes the library writes
// everywhere (bytes that are not valid UTF-8 become U+FFFD rather than failing the call): the
// same bytes a compact dump of the tree would give, without linking a second JSON writer in.

#include <string>
#include <vector>

#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"

namespace zolsolutions::detail {

/// The texts as a JSON array.
std::string jsonText(const std::vector<std::string>& list);

/// The pairs as a JSON object, in order. The keys are distinct, as a record keeps them.
std::string jsonText(const ZolRequestParams& pairs);

}  // namespace zolsolutions::detail
