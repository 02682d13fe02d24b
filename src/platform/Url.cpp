#include "platform/Url.hpp"

#include <charconv>

#include "platform/RequestSyntax.hpp"

namespace zolsolutions::platform {

namespace {

bool isAsciiLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":".
std::size_t schemeLength(std::string_view text) noexcept {
    if (text.empty() || !isAsciiLetter(text.front())) {
        return 0;
    }
    std::size_t at = 1;
    while (at < text.size() && (isAsciiLetter(text[at]) || isAsciiDigit(text[at]) ||
                                text[at] == '+' || text[at] == '-' || text[at] == '.')) {
        ++at;
    }
    return at < text.size() && text[at] == ':' ? at : 0;
}

// Letters, digits, "-._~", percent escapes and the sub-delimiters: what a registered name may
// hold. Anything else (white space, "<>", a backslash, bytes past ASCII) is no host of a URL.
bool isHostCharacter(char c) noexcept {
    return isAsciiLetter(c) || isAsciiDigit(c) ||
           std::string_view("-._~%!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool isHost(std::string_view host) noexcept {
    if (host.empty()) {
        return false;
    }
    if (host.front() == '[') {
        // An IP literal: hexadecimal digits, colons and dots (an IPv4 tail) between brackets.
        if (host.size() < 4 || host.back() != ']') {
            return false;
        }
        for (const char c : host.substr(1, host.size() - 2)) {
            if (!isAsciiDigit(c) && !((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) &&
                c != ':' && c != '.') {
                return false;
            }
        }
        return true;
    }
    for (const char c : host) {
        if (!isHostCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool isPort(std::string_view port) noexcept {
    if (port.empty()) {
        return true;  // "host:" means the scheme's default port
    }
    if (port.size() > 5) {
        return false;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    return error == std::errc() && end == port.data() + port.size() && value <= 65535;
}

// The authority: [userinfo "@"] host [":" port].
bool isAuthority(std::string_view authority) noexcept {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    const auto closing = authority.rfind(']');
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    return isHost(host) && isPort(port);
}

}  // namespace

std::optional<Url> Url::fromString(std::string_view text) {
    // No white space, control characters or NUL anywhere: they would end or reshape the request
    // line, and a NUL would silently cut the URL short for any C string reader below.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return std::nullopt;
        }
    }
    const std::size_t scheme = schemeLength(text);
    if (scheme == 0) {
        return std::nullopt;  // nothing is guessed: "host/path" is not a URL
    }
    std::string_view rest = text.substr(scheme + 1);
    if (rest.substr(0, 2) != "//") {
        return std::nullopt;  // no authority, so no host ("mailto:", "urn:")
    }
    rest.remove_prefix(2);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (!isAuthority(authority)) {
        return std::nullopt;
    }
    return Url(std::string(text));
}

bool isHttpsUrl(std::string_view url) noexcept {
    constexpr std::string_view kScheme = "https:";
    return equalsIgnoringAsciiCase(url.substr(0, kScheme.size()), kScheme);
}

}  // namespace zolsolutions::platform
