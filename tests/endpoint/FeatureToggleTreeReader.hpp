#pragma once
// The toggle records read from a tree already parsed by nlohmann/json: the reference the library's
// one-pass document reader (ZolFeatureToggleResponse::fromJson) is compared with, answer for
// answer and failure message for failure message, by the tests and the C interface's fuzzer.
// Its failures are worded by the library's own message functions, so only the walk is ours.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/featuretoggle/ZolFeatureToggleLevels.hpp"
#include "model/featuretoggle/ZolJsonReading.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"

namespace zoltest {

inline std::string_view kindOfElement(const nlohmann::ordered_json& element) {
    switch (element.type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::array:
            return "an array";
        case nlohmann::ordered_json::value_t::string:
            return "a string";
        case nlohmann::ordered_json::value_t::boolean:
            return "a boolean";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            return "a number";
        default:
            return "an unexpected value";
    }
}

/// Requires the declared member at every level from `Record`'s down and ignores every other one.
/// `path` is where the element sits in the whole document, for error messages; "$" is the root.
/// Throws ZolJsonDecodingError.
template <typename Record>
Record readToggleTree(const nlohmann::ordered_json& element, const std::string& path = "$") {
    namespace detail = zolsolutions::detail;
    const nlohmann::ordered_json* at = &element;
    std::string atPath = path;
    for (std::size_t level = detail::featureToggleLevelOf<Record>();; ++level) {
        const detail::ZolFeatureToggleLevel& row = detail::kFeatureToggleLevels[level];
        if (!at->is_object()) {
            throw zolsolutions::ZolJsonDecodingError(
                detail::notAnObjectMessage(row.serialName, atPath, kindOfElement(*at)));
        }
        const auto member = at->find(row.member);
        if (member == at->end()) {
            throw zolsolutions::ZolJsonDecodingError(
                detail::missingFieldMessage(row.member, row.serialName, atPath));
        }
        at = &*member;
        // Appended piece by piece: gcc 12 at -O3 takes `"." + std::string(...)` for an overlapping
        // copy (a -Wrestrict false positive).
        atPath += '.';
        atPath += row.member;
        if (level == detail::kFeatureToggleAnswerLevel) {
            if (!at->is_boolean()) {
                throw zolsolutions::ZolJsonDecodingError(detail::notABooleanMessage(
                    row.member, row.serialName, atPath, kindOfElement(*at)));
            }
            return detail::featureToggleRecord<Record>(at->get<bool>());
        }
    }
}

}  // namespace zoltest
