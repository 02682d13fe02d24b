#pragma once
// JSON handed to the host as text, through the public API only.

#include <string>

#include <nlohmann/json.hpp>

namespace zolsolutions::detail {

/// Compact text, members in order, the escapes the library writes everywhere; bytes that are not
/// valid UTF-8 become U+FFFD rather than failing the call.
inline std::string jsonText(const nlohmann::ordered_json& element) {
    return element.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zolsolutions::detail
