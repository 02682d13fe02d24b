#include "serialization/ZolJsonWriter.hpp"

#include <algorithm>
#include <cstring>

namespace zolsolutions::detail {

namespace {

// Quotation marks around a name, and the colon after it.
constexpr std::size_t kNamePunctuation = 3;
// Quotation marks around a string.
constexpr std::size_t kStringPunctuation = 2;

char* copied(std::string_view text, char* to) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

char* quotedName(std::string_view name, char* to) {
    *to = '"';
    to = copied(name, to + 1);
    to[0] = '"';
    to[1] = ':';
    return to + 2;
}

void quotedString(std::string_view text, char* to) {
    *to = '"';
    to = copied(text, to + 1);
    *to = '"';
}

}  // namespace

ZolJsonWriter::ZolJsonWriter(std::size_t expectedSize) {
    text_.resize(expectedSize);
}

void ZolJsonWriter::grow(std::size_t size) {
    text_.resize(std::max(used_ + size, 2 * text_.size()));
}

void ZolJsonWriter::name(ZolPlainName name) {
    quotedName(name.text(), separated(name.text().size() + kNamePunctuation));
    afterValue_ = false;
}

void ZolJsonWriter::anyName(std::string_view name) {
    string(name);
    *room(1) = ':';
    afterValue_ = false;
}

void ZolJsonWriter::string(std::string_view value) {
    if (plainJsonPrefixLength(value) != value.size()) {
        separated(0);  // only the comma, when one is due
        escapedString(value);
    } else {
        quotedString(value, separated(value.size() + kStringPunctuation));
    }
    afterValue_ = true;
}

void ZolJsonWriter::member(ZolPlainName name, std::string_view value) {
    if (plainJsonPrefixLength(value) != value.size()) {
        this->name(name);
        escapedString(value);
    } else {
        const std::size_t nameSize = name.text().size() + kNamePunctuation;
        char* to = separated(nameSize + value.size() + kStringPunctuation);
        quotedString(value, quotedName(name.text(), to));
    }
    afterValue_ = true;
}

void ZolJsonWriter::escapedString(std::string_view text) {
    // The rare text with something to escape goes through the one escaping routine, at the end
    // of the text written so far; the room made ahead is made again after it.
    text_.resize(used_);
    appendJsonString(text, text_);
    used_ = text_.size();
    text_.resize(text_.capacity());
}

std::string ZolJsonWriter::text() && {
    text_.resize(used_);
    return std::move(text_);
}

}  // namespace zolsolutions::detail
