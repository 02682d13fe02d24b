#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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
/// colons. Names and strings go through appendJsonString, the escaping every JSON text of the
/// library is written with.
///
///     ZolJsonWriter out(64);
///     out.beginObject();
///     out.member("event", "crash");
///     out.endObject();
///     std::string text = std::move(out).text();  // {"event":"crash"}
class ZolJsonWriter {
  public:
    explicit ZolJsonWriter(std::size_t expectedSize) { text_.reserve(expectedSize); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    /// A member name of the library's own; its value follows.
    void name(ZolPlainName name) {
        separate();
        text_.push_back('"');
        text_.append(name.text());
        text_.append("\":", 2);
        afterValue_ = false;
    }

    /// A member name from elsewhere (a host's map key), escaped; its value follows.
    void anyName(std::string_view name) {
        separate();
        appendJsonString(name, text_);
        text_.push_back(':');
        afterValue_ = false;
    }

    void string(std::string_view value) {
        separate();
        appendJsonString(value, text_);
        afterValue_ = true;
    }

    void member(ZolPlainName name, std::string_view value) {
        this->name(name);
        string(value);
    }

    void anyMember(std::string_view name, std::string_view value) {
        anyName(name);
        string(value);
    }

    std::string text() && { return std::move(text_); }

  private:
    // A value that follows another value in the same object or array is preceded by a comma.
    void separate() {
        if (afterValue_) {
            text_.push_back(',');
        }
    }

    void open(char bracket) {
        separate();
        text_.push_back(bracket);
        afterValue_ = false;
    }

    void close(char bracket) {
        text_.push_back(bracket);
        afterValue_ = true;
    }

    std::string text_;
    bool afterValue_ = false;
};

}  // namespace zolsolutions::detail
