#include "util/ZolHash.hpp"

#include "util/ZolUtf8.hpp"

namespace zolsolutions::detail {

std::int32_t textHash(std::string_view utf8) {
    std::int32_t hash = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // Each byte of a piece that is not well-formed counts as a U+FFFD of its own, not one
        // per piece as the escaper writes it: a record's hash keeps the value it always had.
        const Utf8Sequence sequence = readUtf8Sequence(utf8, i);
        const char32_t cp = sequence.codePoint;
        i += sequence.wellFormed ? sequence.length : 1;
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            hash = combineHash(hash, static_cast<std::int32_t>(0xD800 + (v >> 10)));
            hash = combineHash(hash, static_cast<std::int32_t>(0xDC00 + (v & 0x3FF)));
        } else {
            hash = combineHash(hash, static_cast<std::int32_t>(cp));
        }
    }
    return hash;
}

std::int32_t textListHash(const std::vector<std::string>& list) {
    std::int32_t hash = 1;
    for (const auto& element : list) {
        hash = combineHash(hash, textHash(element));
    }
    return hash;
}

std::int32_t textMapHash(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::uint32_t sum = 0;
    for (const auto& [key, value] : entries) {
        sum += static_cast<std::uint32_t>(textHash(key) ^ textHash(value));
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace zolsolutions::detail
