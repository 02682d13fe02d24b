/*
 * Converts between C arguments and owned C++ values for the bridge. NULL texts, text lists and
 * request-parameter arrays are checked, copied into strings, and texts are handed back in malloc'd
 * buffers. Each failure is an argument error that names the argument, or for an element, its index
 * and member.
 */
#include "bridge/BridgeTexts.hpp"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bridge/BridgeErrors.hpp"

namespace zolsolutions::detail {

namespace {

std::string nullArgument(std::string_view argument) {
    return std::string(argument) + " must not be NULL";
}

// "<argument>[<index>]<member> must not be NULL": the name is only built for the failure.
[[noreturn]] void throwNullElement(std::string_view argument, std::size_t index,
                                   std::string_view member) {
    std::string element(argument);
    element += '[';
    element += std::to_string(index);
    element += ']';
    element += member;
    throw BridgeArgumentError(nullArgument(element));
}

}  // namespace

char* copyOut(std::string_view text) {
    // The buffer comes from malloc, so the caller releases it with free. One extra byte holds the
    // terminator, so "abc" takes 4 bytes.
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

std::string requiredText(const char* text, std::string_view argument) {
    if (text == nullptr) {
        throwNullArgument(argument);
    }
    return std::string(text);
}

std::optional<std::string> optionalText(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

std::vector<std::string> requiredTexts(const char* const* texts, std::size_t count,
                                       std::string_view argument) {
    // NULL with a count of 0 is an empty list rather than an error.
    if (texts == nullptr && count > 0) {
        throw BridgeArgumentError(nullArgument(argument) + " when its count is " +
                                  std::to_string(count));
    }
    std::vector<std::string> copies;
    copies.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A NULL element is reported by index. For example, connectTo[2] gives "connectTo[2] must
        // not be NULL".
        if (texts[i] == nullptr) {
            throwNullElement(argument, i, "");
        }
        copies.emplace_back(texts[i]);
    }
    return copies;
}

std::optional<ZolRequestParams> optionalRequestParams(const ZolSolutionsRequestParam* params,
                                                      std::size_t count) {
    // NULL with 0 means absent and gives nullopt, while a non-null pointer with 0 gives present
    // but empty parameters.
    if (params == nullptr) {
        if (count > 0) {
            throw BridgeArgumentError(nullArgument("requestParams") + " when its count is " +
                                      std::to_string(count) + " (pass NULL and 0 for absent)");
        }
        return std::nullopt;
    }
    ZolRequestParams copies;
    copies.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (params[i].key == nullptr) {
            throwNullElement("requestParams", i, ".key");
        }
        if (params[i].value == nullptr) {
            throwNullElement("requestParams", i, ".value");
        }
        // Pairs are copied in the caller's order, and duplicate keys are not checked here.
        copies.emplace_back(params[i].key, params[i].value);
    }
    return copies;
}

}  // namespace zolsolutions::detail
