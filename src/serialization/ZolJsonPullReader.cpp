/*
 * Parses JSON one token per call to next(), driven by expect_. Each branch checks what the grammar
 * allows at that point, consumes it, sets expect_ for the following token and returns one event.
 * open() and close() push and pop nesting_, which alone tells kAfterValue whether a comma leads to
 * a member or an element, and whether the value was the whole text. string() and number() only
 * validate the text and leave token_ as a view into text_, with tokenHasEscapes_ set so that
 * appendText and textEquals decode only when they must. Every error goes through failAt, which
 * throws with a line and a column.
 */
#include "serialization/ZolJsonPullReader.hpp"

#include <cstdio>

#include "serialization/ZolJsonStringEscapes.hpp"
#include "util/ZolUtf8.hpp"

namespace zolsolutions::detail {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

ZolJsonPullReader::ZolJsonPullReader(std::string_view text, std::size_t maxDepth)
    : text_(text), maxDepth_(maxDepth) {
    // Only a mark at the very start is skipped. Anywhere else outside a string its first byte is
    // no JSON value and fails.
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        at_ = kByteOrderMark.size();
    }
}

ZolJsonEvent ZolJsonPullReader::next() {
    // The loop repeats only after a comma, so a comma never yields an event of its own.
    for (;;) {
        skipWhiteSpace();
        switch (expect_) {
            case Expect::kDocument:
                if (at_ == text_.size()) {
                    fail("unexpected end of input; expected a JSON value");
                }
                return value();
            case Expect::kValue:
                return value();
            case Expect::kElementOrEnd:
                // A ']' is accepted only straight after '['. After a comma the state is kValue, so
                // "[1,]" fails because ']' is not a value.
                if (at_ < text_.size() && text_[at_] == ']') {
                    return close(false);
                }
                return value();
            case Expect::kMemberOrEnd:
                // As with arrays, "{\"a\":1,}" fails, because kMember makes member() demand a
                // quotation mark.
                if (at_ < text_.size() && text_[at_] == '}') {
                    return close(true);
                }
                member();
                return ZolJsonEvent::kMemberName;
            case Expect::kMember:
                member();
                return ZolJsonEvent::kMemberName;
            case Expect::kAfterValue:
                // At the top level only the end of the text may follow, so "1 2" and "{}x" fail
                // here.
                if (nesting_.empty()) {
                    if (at_ != text_.size()) {
                        fail(found() + " after the JSON value; expected the end of the text");
                    }
                    expect_ = Expect::kDone;
                    return ZolJsonEvent::kEndOfText;
                }
                if (at_ < text_.size() && text_[at_] == ',') {
                    ++at_;
                    expect_ = nesting_.innermostIsObject() ? Expect::kMember : Expect::kValue;
                    continue;
                }
                // The closer must match the innermost container: {"a":1] fails here.
                if (nesting_.innermostIsObject()) {
                    if (at_ < text_.size() && text_[at_] == '}') {
                        return close(true);
                    }
                    fail(found() + "; expected ',' or '}'");
                }
                if (at_ < text_.size() && text_[at_] == ']') {
                    return close(false);
                }
                fail(found() + "; expected ',' or ']'");
            case Expect::kDone:
                // Once the end is reported, further calls keep returning kEndOfText without
                // reading.
                return ZolJsonEvent::kEndOfText;
        }
    }
}

void ZolJsonPullReader::skipValue() {
    // This call consumes the value's first event; only containers need the rest read.
    const ZolJsonEvent event = next();
    if (event == ZolJsonEvent::kBeginObject || event == ZolJsonEvent::kBeginArray) {
        skipRestOfContainer();
    }
}

void ZolJsonPullReader::skipRestOfContainer() {
    // Precondition: the container just opened is counted in depth. For example, after a '[' that
    // brings the depth to 3, the loop stops at the close that pops it back to 2.
    const std::size_t outside = nesting_.depth() - 1;
    while (nesting_.depth() > outside) {
        next();
    }
}

bool ZolJsonPullReader::textEquals(std::string_view expected) const {
    // Without escapes the raw view already is the decoded text.
    return tokenHasEscapes_ ? decodedJsonStringEquals(token_, expected) : token_ == expected;
}

void ZolJsonPullReader::appendText(std::string& out) const {
    if (tokenHasEscapes_) {
        appendDecodedJsonString(token_, out);
    } else {
        out.append(token_);
    }
}

ZolJsonEvent ZolJsonPullReader::value() {
    if (at_ == text_.size()) {
        fail("unexpected end of input; expected a JSON value");
    }
    // The first byte alone picks the kind of value; a '+', '.' or any other byte fails in the
    // default branch.
    switch (text_[at_]) {
        case '{':
            return open(true);
        case '[':
            return open(false);
        case '"':
            string();
            expect_ = Expect::kAfterValue;
            return ZolJsonEvent::kString;
        case 't':
            return literal("true", ZolJsonEvent::kTrue);
        case 'f':
            return literal("false", ZolJsonEvent::kFalse);
        case 'n':
            return literal("null", ZolJsonEvent::kNull);
        default:
            if (text_[at_] == '-' || isDigit(text_[at_])) {
                number();
                expect_ = Expect::kAfterValue;
                return ZolJsonEvent::kNumber;
            }
            fail(found() + "; expected a JSON value");
    }
}

ZolJsonEvent ZolJsonPullReader::open(bool object) {
    // Checked before the push. With maxDepth 2, "[[[" fails at the third '[', and the flag marks
    // the failure as the nesting limit.
    if (nesting_.depth() == maxDepth_) {
        failAt(at_, "the text is nested deeper than " + std::to_string(maxDepth_) + " levels",
               true);
    }
    nesting_.push(object);
    ++at_;
    expect_ = object ? Expect::kMemberOrEnd : Expect::kElementOrEnd;
    return object ? ZolJsonEvent::kBeginObject : ZolJsonEvent::kBeginArray;
}

ZolJsonEvent ZolJsonPullReader::close(bool object) {
    // No kind check is needed: next() calls close only with the closer that matches
    // innermostIsObject, or with the closer right after open set the state.
    nesting_.pop();
    ++at_;
    expect_ = Expect::kAfterValue;
    return object ? ZolJsonEvent::kEndObject : ZolJsonEvent::kEndArray;
}

void ZolJsonPullReader::member() {
    if (at_ == text_.size() || text_[at_] != '"') {
        fail(found() + "; expected a member name in quotation marks");
    }
    // The name stays in token_. The colon is consumed here, so the next call reads the value.
    string();
    skipWhiteSpace();
    if (at_ == text_.size() || text_[at_] != ':') {
        fail(found() + "; expected ':' after the member name");
    }
    ++at_;
    expect_ = Expect::kValue;
}

void ZolJsonPullReader::string() {
    // The error position points at the opening quote; token_ will exclude both quotes.
    const std::size_t opening = at_;
    const std::size_t start = ++at_;
    tokenHasEscapes_ = false;
    for (;;) {
        // Plain ASCII is by far the most common; keep its loop tight.
        while (at_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[at_]);
            // Stops at anything that needs a closer look: the closing quote, an escape, a control
            // byte or the first byte of a multi-byte sequence.
            if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) {
                break;
            }
            ++at_;
        }
        if (at_ == text_.size()) {
            failAt(opening, "unexpected end of input inside the string that starts here");
        }
        const auto byte = static_cast<unsigned char>(text_[at_]);
        if (byte == '"') {
            token_ = text_.substr(start, at_ - start);
            ++at_;
            return;
        }
        if (byte == '\\') {
            tokenHasEscapes_ = true;
            ++at_;
            if (at_ == text_.size()) {
                failAt(opening, "unexpected end of input inside the string that starts here");
            }
            switch (text_[at_]) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    ++at_;
                    break;
                case 'u':
                    for (std::size_t digit = 1; digit <= 4; ++digit) {
                        // at_ is on the 'u', so the digits sit at at_+1 to at_+4. Surrogates are
                        // not paired here; a lone one is accepted.
                        if (at_ + digit == text_.size() || !isHexDigit(text_[at_ + digit])) {
                            failAt(at_ - 1, "\\u must be followed by four hexadecimal digits");
                        }
                    }
                    // Skips the 'u' and its four digits.
                    at_ += 5;
                    break;
                default:
                    failAt(at_ - 1, "invalid escape in a string: backslash then " + byteHere());
            }
        } else if (byte < 0x20) {
            // Raw bytes below 0x20 are refused; only their escaped forms are allowed.
            fail("control character " + byteHere() + " in a string; it must be escaped");
        } else {
            utf8Sequence();
        }
    }
}

// RFC 3629: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
void ZolJsonPullReader::utf8Sequence() {
    // The whole sequence is checked at once, and the fast loop resumes after it.
    const Utf8Sequence sequence = readUtf8Sequence(text_, at_);
    if (!sequence.wellFormed) {
        fail("invalid UTF-8 in a string: " + byteHere());
    }
    at_ += sequence.length;
}

void ZolJsonPullReader::number() {
    const std::size_t start = at_;
    const auto digits = [&](const char* what) {
        if (at_ == text_.size() || !isDigit(text_[at_])) {
            fail(found() + " in a number; expected a digit " + what);
        }
        while (at_ < text_.size() && isDigit(text_[at_])) {
            ++at_;
        }
    };
    // value() calls this only on '-' or a digit, so text_[at_] exists.
    if (text_[at_] == '-') {
        ++at_;
    }
    // A leading 0 stands alone: "01" reads as 0, and kAfterValue then fails on the '1'. Likewise
    // "-" and "1." fail in digits().
    if (at_ < text_.size() && text_[at_] == '0') {
        ++at_;
    } else {
        digits("in the integer part");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        digits("after the decimal point");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            ++at_;
        }
        digits("in the exponent");
    }
    // Kept exactly as written, never converted.
    token_ = text_.substr(start, at_ - start);
}

ZolJsonEvent ZolJsonPullReader::literal(std::string_view word, ZolJsonEvent event) {
    // substr clamps at the end, so a truncated "tru" compares shorter and fails. "trueX" passes
    // here and fails in kAfterValue.
    if (text_.substr(at_, word.size()) != word) {
        fail("invalid literal; expected '" + std::string(word) + "'");
    }
    at_ += word.size();
    expect_ = Expect::kAfterValue;
    return event;
}

void ZolJsonPullReader::skipWhiteSpace() noexcept {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        // Only the four white-space bytes of JSON; a form feed or a non-breaking space fails as an
        // unexpected byte.
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return;
        }
        ++at_;
    }
}

void ZolJsonPullReader::fail(const std::string& description) const {
    failAt(at_, description);
}

void ZolJsonPullReader::failAt(std::size_t offset, const std::string& description,
                               bool nestingLimit) const {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    throw ZolJsonSyntaxError(description, offset, line, offset - lineStart + 1, nestingLimit);
}

// The byte at the reading position, described without copying untrusted bytes into a message.
std::string ZolJsonPullReader::byteHere() const {
    // Callers ensure at_ < text_.size(). Printable ASCII other than space and apostrophe is
    // quoted, for example 'x'; anything else is shown in hex, for example "byte 0x0A". Both fit
    // the 16-byte buffer.
    const auto byte = static_cast<unsigned char>(text_[at_]);
    char described[16];
    if (byte > 0x20 && byte < 0x7F && byte != '\'') {
        std::snprintf(described, sizeof described, "'%c'", byte);
    } else {
        std::snprintf(described, sizeof described, "byte 0x%02X", byte);
    }
    return described;
}

std::string ZolJsonPullReader::found() const {
    // At the end of the text this reports the end instead of reading past it.
    return at_ >= text_.size() ? "unexpected end of input" : "unexpected " + byteHere();
}

}  // namespace zolsolutions::detail
