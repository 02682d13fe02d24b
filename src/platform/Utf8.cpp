/*
 * isWellFormedUtf8 skips ASCII runs a word at a time and hands what is left to
 * detail::readUtf8Sequence, one sequence at a time. utf8Encode and utf8Decode copy the text
 * unchanged, and only after that check passes.
 */
#include "platform/Utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "util/ZolUtf8.hpp"

namespace zolsolutions::platform {

namespace {

// The top bit of each of eight bytes: a word masked with it is zero only when all eight bytes are
// below 0x80.
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

}  // namespace

bool isWellFormedUtf8(std::string_view bytes) noexcept {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Request and answer bodies are mostly ASCII: 32 bytes at a time while they are, then
        // eight.
        std::uint64_t word = 0;
        std::uint64_t words[4];
        // memcpy copies before each test and needs no alignment. Fewer than 32 bytes left, or a
        // chunk with a high bit, hands over to the eight-byte loop.
        while (bytes.size() - at >= sizeof words &&
               (std::memcpy(words, bytes.data() + at, sizeof words),
                ((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0)) {
            at += sizeof words;
        }
        while (bytes.size() - at >= sizeof word &&
               (std::memcpy(&word, bytes.data() + at, sizeof word), (word & kHighBits) == 0)) {
            at += sizeof word;
        }
        if (at == bytes.size()) {
            break;
        }
        const detail::Utf8Sequence sequence = detail::readUtf8Sequence(bytes, at);
        if (!sequence.wellFormed) {
            return false;
        }
        at += sequence.length;
    }
    return true;
}

std::optional<std::string> utf8Encode(std::string_view text) {
    if (!isWellFormedUtf8(text)) {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> utf8Decode(std::string_view bytes) {
    if (!isWellFormedUtf8(bytes)) {
        return std::nullopt;
    }
    return std::string(bytes);
}

}  // namespace zolsolutions::platform
