/*
 * Parses the request line and header lines of a raw HTTP/1.x head into a RecordedRequest without
 * normalizing them, and offers ASCII-only case-insensitive header lookup. parseRequestHead checks
 * method, target and version first and writes nothing into the request until they pass; it then
 * checks and appends each field line in order. The small helpers classify bytes by the token and
 * control-character rules the parser applies.
 */
#include "standin/RecordedRequest.hpp"

#include <algorithm>

namespace zolsolutions::standin {

namespace {

// Independent of the locale, unlike std::tolower.
char lowered(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isTokenCharacter(char c) noexcept {
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // The punctuation allowed in a token besides letters and digits.
    return alphanumeric || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) noexcept {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

bool isTarget(std::string_view text) noexcept {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses space, every control byte below it and DEL; bytes from 0x80 up, such as UTF-8 in
        // a path, pass.
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool isFieldValue(std::string_view text) noexcept {
    // The length 3 keeps the NUL in the set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool equalsIgnoringCase(std::string_view left, std::string_view right) noexcept {
    // The four-iterator form returns false when lengths differ, so "Host" against "Hos" is false
    // without reading past either.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char a, char b) { return lowered(a) == lowered(b); });
}

std::string_view RecordedRequest::path() const noexcept {
    const std::string_view whole(target);
    // Without a '?' find gives npos and the whole target is kept; "/a?b=1" gives "/a".
    return whole.substr(0, whole.find('?'));
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [field, value] : headers) {
        if (equalsIgnoringCase(field, name)) {
            // The first field of that name wins; later duplicates are never returned.
            return value;
        }
    }
    return std::nullopt;
}

bool parseRequestHead(std::string_view bytes, RecordedRequest& request) {
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
        return false;
    }
    // The slice keeps the last field line's CRLF, so every line ends in CRLF and the loop below
    // can always step past end + 2.
    std::string_view head = bytes.substr(0, headEnd + 2);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    // The target lies between the first and last space, so "GET /a b HTTP/1.1" yields "/a b",
    // which isTarget refuses; a line with one space fails the check below.
    const std::size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace <= firstSpace) {
        return false;
    }
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!isToken(method) || !isTarget(target) || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        return false;
    }
    request.method = method;
    request.target = target;
    request.headers.clear();
    // Counts through the blank line: "GET / HTTP/1.1\r\n\r\n" has headEnd 14 and headBytes 18.
    request.headBytes = headEnd + 4;
    head.remove_prefix(lineEnd + 2);
    while (!head.empty()) {
        const std::size_t end = head.find("\r\n");
        const std::string_view line = head.substr(0, end);
        const std::size_t colon = line.find(':');
        // A folded line starts with a space or tab and an empty name starts with ':', so both fail
        // isToken and end the parse.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon)) ||
            !isFieldValue(line.substr(colon + 1))) {
            return false;
        }
        // The name keeps its case as sent; only the value is trimmed.
        request.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
        head.remove_prefix(end + 2);
    }
    return true;
}

}  // namespace zolsolutions::standin
