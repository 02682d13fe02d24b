#pragma once
// Reading UTF-8 one sequence at a time: the one decoder behind every place the library checks,
// repairs or walks a text (the transport's strict check, the JSON reader, the escaper, the text
// hash). Each of them only differs in what it does with a sequence that is not well-formed, so
// they all see the same sequence boundaries. Inline, because the escaper and the JSON reader call
// it for every non-ASCII character.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zolsolutions::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// One UTF-8 sequence read at a position of a text.
struct Utf8Sequence {
    /// The character when the sequence is well-formed; U+FFFD otherwise.
    char32_t codePoint;
    /// The bytes it takes: the whole character when well-formed. Otherwise the maximal subpart,
    /// the longest run that begins a well-formed sequence but cannot be completed (at least the
    /// one byte that begins none), which Unicode recommends replacing with one U+FFFD.
    std::size_t length;
    bool wellFormed;
};

/// The sequence that starts at `text[at]` (`at` must be within `text`). Well-formed means
/// Unicode's table of well-formed byte sequences: no overlong forms, no surrogates
/// (U+D800..U+DFFF), nothing above U+10FFFF, no truncated or stray continuation bytes.
constexpr Utf8Sequence readUtf8Sequence(std::string_view text, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The second byte's range is narrowed after E0, ED, F0 and F4: that is what rules out the
    // overlong forms, the surrogates and what lies above U+10FFFF without decoding first.
    std::size_t expected = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 3;
        codePoint = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 4;
        codePoint = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacementCharacter, 1, false};
    }
    const std::size_t available = text.size() - at;
    std::size_t length = 1;
    while (length < expected && length < available) {
        const auto byte = static_cast<unsigned char>(text[at + length]);
        if (byte < low || byte > high) {
            break;
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        low = 0x80;
        high = 0xBF;
        ++length;
    }
    if (length != expected) {
        return {kReplacementCharacter, length, false};
    }
    return {codePoint, length, true};
}

}  // namespace zolsolutions::detail
