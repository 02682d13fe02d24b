#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "serialization/ZolJsonStringEscapes.hpp"

namespace zolsolutions::detail {

/// True when `text` can stand in a JSON text between quotation marks as it is: printable ASCII
/// without '"' or '\\'.
constexpr bool isPlainJsonName(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

/// A member name the library spells itself, checked while compiling to need no escaping, so
/// that it is written as it stands.
class ZolPlainName {
  public:
    template <std::size_t N>
    consteval ZolPlainName(const char (&text)[N]) : text_(text, N - 1) {
        if (!isPlainJsonName(text_)) {
            throw "a member name written as it stands needs no escaping";
        }
    }

    /// A name out of a table whose every name a static_assert proved plain (isPlainJsonName).
    static constexpr ZolPlainName fromCheckedTable(std::string_view text) {
        return ZolPlainName(text);
    }

    constexpr std::string_view text() const { return text_; }

  private:
    constexpr explicit ZolPlainName(std::string_view text) : text_(text) {}

    std::string_view text_;
};

/// Compact JSON text written front to back into one buffer: no tree, no whitespace. The caller
/// opens and closes objects and arrays in a well-formed order; the writer puts the commas and
/// colons. Names and strings are escaped as appendJsonString escapes them, the escaping every
/// JSON text of the library is written with.
///
///     ZolJsonWriter out(64);
///     out.beginObject();
///     out.member("event", "crash");
///     out.endObject();
///     std::string text = std::move(out).text();  // {"event":"crash"}
class ZolJsonWriter {
  public:
    /// Room for `expectedSize` bytes is made at once; the text grows past it when it must.
    explicit ZolJsonWriter(std::size_t expectedSize);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    /// A member name of the library's own; its value follows.
    void name(ZolPlainName name);

    /// A member name from elsewhere (a host's map key), escaped; its value follows.
    void anyName(std::string_view name);

    void string(std::string_view value);

    void member(ZolPlainName name, std::string_view value);

    void anyMember(std::string_view name, std::string_view value) {
        anyName(name);
        string(value);
    }

    std::string text() &&;

  private:
    // Where the next `size` bytes go; they count as written from then on.
    char* room(std::size_t size) {
        if (text_.size() - used_ < size) {
            grow(size);
        }
        char* at = text_.data() + used_;
        used_ += size;
        return at;
    }

    void grow(std::size_t size);

    // A value that follows another value in the same object or array is preceded by a comma.
    char* separated(std::size_t size) {
        if (!afterValue_) {
            return room(size);
        }
        char* at = room(size + 1);
        *at = ',';
        return at + 1;
    }

    void escapedString(std::string_view text);

    void open(char bracket) {
        *separated(1) = bracket;
        afterValue_ = false;
    }

    void close(char bracket) {
        *room(1) = bracket;
        afterValue_ = true;
    }

    // Bytes past used_ are room made ahead, not text: writes go straight into the buffer, and
    // the text is cut to used_ when it is taken.
    std::string text_;
    std::size_t used_ = 0;
    bool afterValue_ = false;
};

}  // namespace zolsolutions::detail
