#include "serialization/ZolJsonStringEscapes.hpp"

#include <cstdint>

namespace zolsolutions::detail {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<char32_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<char32_t>(digit - 'a' + 10);
    }
    return static_cast<char32_t>(digit - 'A' + 10);
}

/// The four hex digits after "\u" at `raw[at]`.
char32_t codeUnitAt(std::string_view raw, std::size_t at) {
    return (hexValue(raw[at]) << 12) | (hexValue(raw[at + 1]) << 8) | (hexValue(raw[at + 2]) << 4) |
           hexValue(raw[at + 3]);
}

std::string_view utf8Of(char32_t codePoint, char (&buffer)[4]) {
    if (codePoint < 0x80) {
        buffer[0] = static_cast<char>(codePoint);
        return {buffer, 1};
    }
    if (codePoint < 0x800) {
        buffer[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        buffer[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return {buffer, 2};
    }
    if (codePoint < 0x10000) {
        buffer[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        buffer[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        buffer[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return {buffer, 3};
    }
    buffer[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    buffer[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    buffer[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    buffer[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return {buffer, 4};
}

/// Hands `take` the decoded text piece by piece (runs of plain bytes, then each escape's
/// character) until it answers false. Returns false when it was stopped.
template <typename Take>
bool forEachDecodedPiece(std::string_view raw, Take take) {
    std::size_t plainStart = 0;
    std::size_t at = 0;
    char buffer[4];
    while (at < raw.size()) {
        if (raw[at] != '\\') {
            ++at;
            continue;
        }
        if (at > plainStart && !take(raw.substr(plainStart, at - plainStart))) {
            return false;
        }
        const char escaped = raw[at + 1];
        at += 2;
        char32_t codePoint = 0;
        switch (escaped) {
            case 'b':
                codePoint = '\b';
                break;
            case 'f':
                codePoint = '\f';
                break;
            case 'n':
                codePoint = '\n';
                break;
            case 'r':
                codePoint = '\r';
                break;
            case 't':
                codePoint = '\t';
                break;
            case 'u': {
                codePoint = codeUnitAt(raw, at);
                at += 4;
                if (isHighSurrogate(codePoint) && at + 6 <= raw.size() && raw[at] == '\\' &&
                    raw[at + 1] == 'u' && isLowSurrogate(codeUnitAt(raw, at + 2))) {
                    const char32_t low = codeUnitAt(raw, at + 2);
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                    at += 6;
                } else if (isHighSurrogate(codePoint) || isLowSurrogate(codePoint)) {
                    codePoint = kReplacementCharacter;
                }
                break;
            }
            default:  // quotation mark, backslash, solidus
                codePoint = static_cast<unsigned char>(escaped);
                break;
        }
        if (!take(utf8Of(codePoint, buffer))) {
            return false;
        }
        plainStart = at;
    }
    return at <= plainStart || take(raw.substr(plainStart, at - plainStart));
}

}  // namespace

void appendDecodedJsonString(std::string_view raw, std::string& out) {
    forEachDecodedPiece(raw, [&](std::string_view piece) {
        out.append(piece);
        return true;
    });
}

bool decodedJsonStringEquals(std::string_view raw, std::string_view expected) {
    if (raw.find('\\') == std::string_view::npos) {
        return raw == expected;
    }
    std::size_t matched = 0;
    const bool whole = forEachDecodedPiece(raw, [&](std::string_view piece) {
        if (expected.substr(matched, piece.size()) != piece) {
            return false;
        }
        matched += piece.size();
        return true;
    });
    return whole && matched == expected.size();
}

}  // namespace zolsolutions::detail
