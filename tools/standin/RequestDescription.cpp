/*
 * Turns a recorded request into log text: one line with the method, an https URL built from the
 * Host header and target, and the body size, then one indented line per header. Credential headers
 * are masked so that only a Basic scheme word survives, and every control byte is shown as an
 * escape, so a request cannot add lines of its own to the log.
 */
#include "standin/RequestDescription.hpp"

#include <cstdio>

namespace zolsolutions::standin {

namespace {

constexpr std::string_view kBasicScheme = "Basic ";
constexpr std::string_view kMask = "***";

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) noexcept {
    return equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL become four characters, e.g. a CR (0x0d) is written as \x0d;
        // the buffer of 5 holds those four and the terminator.
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

std::string requestUrl(const RecordedRequest& request) {
    return "https://" + request.header("Host").value_or("") + request.target;
}

std::string maskAuthorization(std::string_view value) {
    // "basic abc" gives "basic ***" and keeps the client's casing; a bare "Basic " stays as it is;
    // any other non-empty value becomes "***".
    if (startsWithIgnoringCase(value, kBasicScheme)) {
        const std::string_view scheme = value.substr(0, kBasicScheme.size());
        return std::string(scheme) +
               std::string(value.size() > kBasicScheme.size() ? kMask : std::string_view{});
    }
    return value.empty() ? std::string() : std::string(kMask);
}

bool isCredentialHeader(std::string_view name) noexcept {
    return equalsIgnoringCase(name, "Authorization") ||
           equalsIgnoringCase(name, "Proxy-Authorization");
}

std::string describeForLog(const RecordedRequest& request) {
    std::string text = printable(request.method) + " " + printable(requestUrl(request)) + " (" +
                       std::to_string(request.body.size()) + " body bytes)\n";
    for (const auto& [name, value] : request.headers) {
        const bool credential = isCredentialHeader(name);
        text += "    " + printable(name) + ": " +
                printable(credential ? maskAuthorization(value) : value) + "\n";
    }
    return text;
}

}  // namespace zolsolutions::standin
