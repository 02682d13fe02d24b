/*
 * Stores header fields as an ordered list whose names match regardless of ASCII case.
 */
#include "platform/MutableUrlRequest.hpp"

#include <algorithm>

#include "platform/RequestSyntax.hpp"

namespace zolsolutions::platform {

void MutableUrlRequest::setValueForHttpHeaderField(std::string value, std::string field) {
    auto existing = std::find_if(headers_.begin(), headers_.end(), [&](const auto& header) {
        return equalsIgnoringAsciiCase(header.first, field);
    });
    if (existing != headers_.end()) {
        // Replacing in place keeps the field's position and its name's first spelling: setting
        // "content-type" after "Content-Type" leaves "Content-Type".
        existing->second = std::move(value);
        return;
    }
    if (headers_.empty()) {
        // A request carries a few fields: one allocation for them, not one per growth.
        headers_.reserve(4);
    }
    headers_.emplace_back(std::move(field), std::move(value));
}

std::optional<std::string> MutableUrlRequest::valueForHttpHeaderField(
    std::string_view field) const {
    for (const auto& [name, value] : headers_) {
        if (equalsIgnoringAsciiCase(name, field)) {
            // Setting never adds a second entry for a name, so the first match is the only one.
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace zolsolutions::platform
