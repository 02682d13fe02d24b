#pragma once
// A strict JSON reader for untrusted text that builds nothing: the caller pulls one event at a
// time and skips what it does not need.
//
//     ZolJsonPullReader reader(text);
//     if (reader.next() == ZolJsonEvent::kBeginObject) {
//         while (reader.next() == ZolJsonEvent::kMemberName) {
//             if (reader.textEquals("wanted")) { ... reader.next() ... } else { reader.skipValue();
//             }
//         }
//     }
//     reader.next();  // kEndOfText, or a ZolJsonSyntaxError for anything after the value
//
// Grammar is checked as strictly as RFC 8259 asks (plus a leading UTF-8 byte order mark, which
// it allows a reader to ignore): text that is not valid UTF-8, control characters inside
// strings, comments, trailing commas, anything after the value and the empty text all fail.
// Every escape the grammar allows is accepted, \ud800 without its partner too, and a number is
// checked against the grammar only, never converted, so 1e999 and a number of 5,000 digits read
// like any other. Nothing recurses: nesting is one bit per level; strings and numbers are
// handed over as views into the text.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "serialization/ZolJsonNestingStack.hpp"
#include "serialization/ZolJsonSyntaxError.hpp"

namespace zolsolutions::detail {

enum class ZolJsonEvent : std::uint8_t {
    kBeginObject,
    kEndObject,
    kBeginArray,
    kEndArray,
    kMemberName,  // the colon after the name is consumed with it
    kString,
    kNumber,
    kTrue,
    kFalse,
    kNull,
    kEndOfText,  // the value is complete and only white space followed
};

/// Reads one JSON text. Not thread-safe; the text must outlive the reader. Every failure is a
/// ZolJsonSyntaxError, after which the reader must not be used again.
class ZolJsonPullReader {
  public:
    static constexpr std::size_t kUnlimitedDepth = std::numeric_limits<std::size_t>::max();

    /// `maxDepth`: how many containers may be open at once; one more fails the text.
    explicit ZolJsonPullReader(std::string_view text, std::size_t maxDepth = kUnlimitedDepth);

    ZolJsonEvent next();

    /// Reads the next value whole, checking it, keeping nothing. Call it where a value is due:
    /// after kMemberName, or in an array.
    void skipValue();

    /// After kBeginObject or kBeginArray: reads up to and including the matching end.
    void skipRestOfContainer();

    /// After kMemberName or kString: the contents between the quotation marks, escapes not
    /// decoded. After kNumber: the number exactly as written.
    std::string_view rawText() const noexcept { return token_; }

    /// After kMemberName or kString: whether the decoded text is exactly `expected`.
    bool textEquals(std::string_view expected) const;

    /// After kMemberName or kString: appends the decoded text (see appendDecodedJsonString).
    void appendText(std::string& out) const;

    /// Containers open right now.
    std::size_t depth() const noexcept { return nesting_.depth(); }

  private:
    enum class Expect : std::uint8_t {
        kDocument,
        kMemberOrEnd,
        kMember,
        kElementOrEnd,
        kValue,
        kAfterValue,
        kDone,
    };

    ZolJsonEvent value();
    ZolJsonEvent open(bool object);
    ZolJsonEvent close(bool object);
    void member();
    void string();
    void number();
    ZolJsonEvent literal(std::string_view word, ZolJsonEvent event);
    void utf8Sequence();
    void skipWhiteSpace() noexcept;
    [[noreturn]] void fail(const std::string& description) const;
    [[noreturn]] void failAt(std::size_t offset, const std::string& description,
                             bool nestingLimit = false) const;
    std::string found() const;
    std::string byteHere() const;

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t maxDepth_;
    Expect expect_ = Expect::kDocument;
    ZolJsonNestingStack nesting_;
    std::string_view token_;
    bool tokenHasEscapes_ = false;
};

}  // namespace zolsolutions::detail
