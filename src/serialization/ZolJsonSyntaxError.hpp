#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace zolsolutions::detail {

/// Raised by the pull reader when text breaks the JSON grammar (or goes deeper than the depth the
/// reader was given). The message is plain printable ASCII of bounded length whatever the text
/// held: offending bytes are shown in hexadecimal, never copied, because the text is untrusted.
class ZolJsonSyntaxError : public std::runtime_error {
  public:
    ZolJsonSyntaxError(const std::string& description, std::size_t offset, std::size_t line,
                       std::size_t column, bool nestingLimit)
        : std::runtime_error((nestingLimit ? "nesting limit at line " : "syntax error at line ") +
                             std::to_string(line) + ", column " + std::to_string(column) + ": " +
                             description),
          offset_(offset),
          nestingLimit_(nestingLimit) {}

    /// Byte offset of the offending byte (the text's length when the text ended too early).
    std::size_t offset() const noexcept { return offset_; }

    /// True when the text was well-formed as far as it was read but nested deeper than allowed.
    bool nestingLimit() const noexcept { return nestingLimit_; }

  private:
    std::size_t offset_;
    bool nestingLimit_;
};

}  // namespace zolsolutions::detail
