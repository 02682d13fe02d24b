#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "serialization/ZolJsonStringEscapes.hpp"

namespace zolsolutions::detail {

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

    /// A member name; its value follows.
    void name(std::string_view name) {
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

    void member(std::string_view name, std::string_view value) {
        this->name(name);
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
