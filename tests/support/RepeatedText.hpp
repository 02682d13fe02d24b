#pragma once
// Large test inputs built from a repeated piece: deep nesting, long numbers, many members.

#include <cstddef>
#include <string>
#include <string_view>

namespace zoltest {

inline std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

}  // namespace zoltest
