#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolsolutions::detail {

/// Which containers are open, innermost last, one bit per level (object or array). Untrusted
/// text may nest a million levels deep; at one bit a level that costs 125 KiB, where a frame
/// per level would overflow the stack.
class ZolJsonNestingStack {
  public:
    std::size_t depth() const noexcept { return depth_; }
    bool empty() const noexcept { return depth_ == 0; }

    void push(bool object) {
        const std::size_t word = depth_ / kBitsPerWord;
        if (word == words_.size()) {
            words_.push_back(0);
        }
        const std::uint64_t bit = std::uint64_t{1} << (depth_ % kBitsPerWord);
        words_[word] = object ? (words_[word] | bit) : (words_[word] & ~bit);
        ++depth_;
    }

    /// Precondition: not empty.
    void pop() noexcept { --depth_; }

    /// Precondition: not empty.
    bool innermostIsObject() const noexcept {
        const std::size_t top = depth_ - 1;
        return (words_[top / kBitsPerWord] >> (top % kBitsPerWord)) & 1U;
    }

  private:
    static constexpr std::size_t kBitsPerWord = 64;

    std::vector<std::uint64_t> words_;
    std::size_t depth_ = 0;
};

}  // namespace zolsolutions::detail
