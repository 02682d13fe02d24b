#include "serialization/ZolJsonStringEscapes.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/ZolUtf8.hpp"

namespace zolsolutions::detail {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// What a byte asks of the writer: nothing (it is written as it is), an escape, or a look at the
// UTF-8 sequence it begins.
enum class ByteClass : std::uint8_t { kPlain, kEscaped, kNonAscii };

constexpr auto kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (std::size_t byte = 0; byte < classes.size(); ++byte) {
        if (byte < 0x20 || byte == '"' || byte == '\\') {
            classes[byte] = ByteClass::kEscaped;
        } else if (byte >= 0x80) {
            classes[byte] = ByteClass::kNonAscii;
        }
    }
    return classes;
}();

ByteClass classOf(char c) {
    return kByteClasses[static_cast<unsigned char>(c)];
}

/// Where the run of plain bytes that starts at `at` ends: the first byte from `at` on that needs
/// an escape or is not ASCII, or the end of `text`. Most texts are plain ASCII, so several bytes
/// are looked at per step.
std::size_t endOfPlainRun(std::string_view text, std::size_t at) {
#if defined(__SSE2__)
    // Sixteen bytes per step where the processor has the instructions for it (every x86-64);
    // the last step takes the last sixteen bytes again, or the few there are, padded.
    const auto flagsOf = [](const char* sixteen) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
        // Compared as signed bytes, non-ASCII bytes are negative: below the space, with the
        // control characters.
        const __m128i special =
            _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
        return static_cast<unsigned>(_mm_movemask_epi8(special));
    };
    constexpr std::size_t kStep = sizeof(__m128i);
    if (text.size() - at >= kStep) {
        for (; at + kStep <= text.size(); at += kStep) {
            if (const unsigned flags = flagsOf(text.data() + at); flags != 0) {
                return at + static_cast<std::size_t>(std::countr_zero(flags));
            }
        }
        if (at == text.size()) {
            return at;
        }
        const std::size_t last = text.size() - kStep;
        const unsigned flags = flagsOf(text.data() + last) >> (at - last);
        return flags == 0 ? text.size() : at + static_cast<std::size_t>(std::countr_zero(flags));
    }
    char padded[kStep];
    std::memset(padded, 'a', sizeof padded);
    std::memcpy(padded, text.data() + at, text.size() - at);
    const unsigned flags = flagsOf(padded);
    return flags == 0 ? text.size() : at + static_cast<std::size_t>(std::countr_zero(flags));
#else
    // Elsewhere eight bytes per step, the last step included (the few bytes left, padded with
    // plain ones). In each test a byte can only be flagged wrongly above one flagged rightly (a
    // borrow runs upwards), so the lowest flag is always right.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        const auto firstSpecial = [](std::uint64_t word) {
            const auto zeroBytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighBits; };
            const std::uint64_t special = (word & kHighBits) |  // not ASCII
                                          ((word - kOnes * 0x20) & ~word & kHighBits) |  // control
                                          zeroBytes(word ^ (kOnes * '"')) |
                                          zeroBytes(word ^ (kOnes * '\\'));
            return special == 0 ? sizeof word
                                : static_cast<std::size_t>(std::countr_zero(special)) / 8;
        };
        std::uint64_t word;
        while (at + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + at, sizeof word);
            const std::size_t found = firstSpecial(word);
            if (found != sizeof word) {
                return at + found;
            }
            at += sizeof word;
        }
        if (at == text.size()) {
            return at;
        }
        // The last few bytes, padded with plain ones.
        word = kOnes * 'a';
        std::memcpy(&word, text.data() + at, text.size() - at);
        return std::min(at + firstSpecial(word), text.size());
    }
    while (at < text.size() && classOf(text[at]) == ByteClass::kPlain) {
        ++at;
    }
    return at;
#endif
}

}  // namespace

std::size_t plainJsonPrefixLength(std::string_view text) {
    return endOfPlainRun(text, 0);
}

namespace {

void appendEscape(char c, std::string& out) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    switch (c) {
        case '"':
            out.append("\\\"");
            return;
        case '\\':
            out.append("\\\\");
            return;
        case '\b':
            out.append("\\b");
            return;
        case '\t':
            out.append("\\t");
            return;
        case '\n':
            out.append("\\n");
            return;
        case '\f':
            out.append("\\f");
            return;
        case '\r':
            out.append("\\r");
            return;
        default: {
            const auto byte = static_cast<unsigned char>(c);
            const char escape[] = {
                '\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
            out.append(escape, sizeof escape);
            return;
        }
    }
}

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

void appendJsonString(std::string_view text, std::string& out) {
    std::size_t at = endOfPlainRun(text, 0);
    if (at == text.size()) {
        // Nothing to escape, as in most texts: one copy.
        const std::size_t start = out.size();
        out.resize(start + text.size() + 2);
        char* to = out.data() + start;
        *to = '"';
        text.copy(to + 1, text.size());
        to[text.size() + 1] = '"';
        return;
    }
    out.push_back('"');
    std::size_t plainStart = 0;
    while (at != text.size()) {
        if (classOf(text[at]) == ByteClass::kNonAscii) {
            const Utf8Sequence sequence = readUtf8Sequence(text, at);
            // A whole sequence is written with the plain run around it.
            if (!sequence.wellFormed) {
                out.append(text.substr(plainStart, at - plainStart));
                out.append(kReplacementUtf8);
                plainStart = at + sequence.length;
            }
            at += sequence.length;
        } else {
            out.append(text.substr(plainStart, at - plainStart));
            appendEscape(text[at], out);
            plainStart = ++at;
        }
        at = endOfPlainRun(text, at);
    }
    out.append(text.substr(plainStart));
    out.push_back('"');
}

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
