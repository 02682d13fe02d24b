// The C interface's JSON entry points, toJsonObject and the toggle document's fromJson, fed
// arbitrary text. Neither may crash, hang or leak, whatever the depth or size. Where nlohmann/json
// can hold the text (and it nests shallowly enough to compare trees), both are checked against a
// tree-based reference: toJsonObject must give the same object without "type", and fromJson the
// same answer or the very same failure message as the tests' tree reader.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "endpoint/FeatureToggleTreeReader.hpp"
#include "serialization/ZolJsonPullReader.hpp"
#include "serialization/ZolJsonTextCheck.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"
#include "zolsolutions/model/featuretoggle/ZolJsonDecodingError.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using Json = nlohmann::ordered_json;
using zolsolutions::ZolFeatureToggleResponse;
using zolsolutions::ZolJsonDecodingError;
using zolsolutions::detail::isWellFormedJsonText;
using zolsolutions::detail::ZolJsonPullReader;

constexpr std::size_t kComparableDepth = 64;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::optional<std::string> toJsonObject(const std::string& text) {
    char* object = ZolSolutionsZolMapExtensionsKt_toJsonObject(text.c_str());
    if (object == nullptr) {
        require(ZolSolutions_lastError() != nullptr);
        return std::nullopt;
    }
    std::string copy(object);
    ZolSolutions_free(object);
    return copy;
}

bool startsWithObject(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

/// The answer, or the failure's message.
struct Reading {
    std::optional<bool> answer;
    std::string failure;
    bool operator==(const Reading&) const = default;
};

Reading readStreaming(const std::string& text) {
    try {
        return {ZolFeatureToggleResponse::fromJson(text).fields().enabled().booleanValue(), ""};
    } catch (const ZolJsonDecodingError& error) {
        return {std::nullopt, error.what()};
    }
}

Reading readTree(const Json& tree) {
    try {
        return {zoltest::readToggleTree<ZolFeatureToggleResponse>(tree)
                    .fields()
                    .enabled()
                    .booleanValue(),
                ""};
    } catch (const ZolJsonDecodingError& error) {
        return {std::nullopt, error.what()};
    }
}

void checkToJsonObject(const std::string& text, const std::optional<Json>& tree) {
    const bool wellFormed = isWellFormedJsonText(text, ZolJsonPullReader::kUnlimitedDepth);
    const std::optional<std::string> object = toJsonObject(text);
    require(object.has_value() == (wellFormed && startsWithObject(text)));
    if (!object) {
        return;
    }
    // Compact text of an object without "type": reading it again changes nothing.
    require(isWellFormedJsonText(*object, ZolJsonPullReader::kUnlimitedDepth));
    require(toJsonObject(*object) == object);
    if (tree) {
        Json expected = *tree;
        expected.erase("type");
        require(Json::parse(*object) == expected);
    }
}

void checkFromJson(const std::string& text, const std::optional<Json>& tree) {
    const Reading streaming = readStreaming(text);
    ZolSolutionsZolFeatureToggleResponse* response =
        ZolSolutionsZolFeatureToggleResponse_fromJsonJson(text.c_str());
    require((response != nullptr) == streaming.answer.has_value());
    ZolSolutionsZolFeatureToggleResponse_release(response);
    if (tree) {
        require(streaming == readTree(*tree));
    } else if (!isWellFormedJsonText(text, ZolJsonPullReader::kUnlimitedDepth)) {
        require(streaming.failure.rfind("Malformed JSON: ", 0) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A C string ends at its first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));

    std::optional<Json> tree;
    if (isWellFormedJsonText(text, kComparableDepth)) {
        Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!parsed.is_discarded()) {
            tree = std::move(parsed);
        }
    }
    checkToJsonObject(text, tree);
    checkFromJson(text, tree);
    return 0;
}
