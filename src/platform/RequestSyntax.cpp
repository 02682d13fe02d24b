/*
 * Checks a request's method and header lines against HTTP syntax before sending, and supplies
 * ASCII case-insensitive comparison and trimming of spaces and tabs.
 */
#include "platform/RequestSyntax.hpp"

#include <algorithm>
#include <array>

namespace zolsolutions::platform {

namespace {

// RFC 9110's tchar: letters, digits and "!#$%&'*+-.^_`|~".
constexpr auto kTokenCharacters = [] {
    // Built at compile time with one entry per byte value, so any char indexes it after the
    // unsigned cast.
    std::array<bool, 256> table{};
    for (unsigned char c = '0'; c <= '9'; ++c) {
        table[c] = true;
    }
    for (unsigned char c = 'a'; c <= 'z'; ++c) {
        table[c] = true;
        table[c - 'a' + 'A'] = true;
    }
    for (const char c : std::string_view("!#$%&'*+-.^_`|~")) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

bool isTokenCharacter(char c) noexcept {
    // The cast keeps bytes above 127 from becoming negative indices; their entries stay false, so
    // they are never token characters.
    return kTokenCharacters[static_cast<unsigned char>(c)];
}

bool breaksTheLine(std::string_view value) noexcept {
    // A string_view holds embedded zero bytes, so a NUL inside the value is found rather than
    // ending it early.
    return value.find('\r') != std::string_view::npos ||
           value.find('\n') != std::string_view::npos || value.find('\0') != std::string_view::npos;
}

}  // namespace

bool isHttpToken(std::string_view text) noexcept {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

std::optional<std::string> findRequestFault(const MutableUrlRequest& request) {
    // The method is checked first, then the headers in order; only the first fault found is
    // reported.
    if (!isHttpToken(request.httpMethod())) {
        return "The request method \"" + request.httpMethod() + "\" is not a valid HTTP method";
    }
    for (const auto& [field, value] : request.allHttpHeaderFields()) {
        if (!isHttpToken(field)) {
            return "The header field name \"" + field + "\" is not a valid HTTP field name";
        }
        if (breaksTheLine(value)) {
            return "The value of the header field \"" + field +
                   "\" holds a line break or NUL character";
        }
    }
    return std::nullopt;
}

bool equalsIgnoringAsciiCase(std::string_view left, std::string_view right) noexcept {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The four-iterator std::equal is false when the lengths differ, so "Host" and "Hosts" do not
    // match.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string_view trimOptionalWhiteSpace(std::string_view value) noexcept {
    const auto isWhiteSpace = [](char c) { return c == ' ' || c == '\t'; };
    // Only spaces and tabs go: " \tx " becomes "x", and an all-blank value becomes empty.
    while (!value.empty() && isWhiteSpace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && isWhiteSpace(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

}  // namespace zolsolutions::platform
