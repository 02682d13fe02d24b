#pragma once
#include <string>

#include "serialization/ZolJson.hpp"
#include "serialization/ZolJsonPullReader.hpp"

namespace zolsolutions::detail {

/// Reads the next value from `reader` and appends it to `out` as compact text, keeping it as it
/// was written: numbers and literals exactly as they stand (1.10 stays 1.10, 23 digits stay 23
/// digits), member order and repeated member names as they come. Names and strings are decoded
/// and written again with `json`'s escaping (an escaped surrogate without its partner becomes
/// U+FFFD). Any depth: nothing recurses.
void appendCompactValue(ZolJsonPullReader& reader, const ZolJson& json, std::string& out);

}  // namespace zolsolutions::detail
