#pragma once
// JSON string escapes both ways: a text written as a quoted JSON string (the one routine every
// name and string the library writes goes through), and the contents of a JSON string as the
// pull reader hands them over (between the quotation marks, escapes still in place) turned back
// into the text they stand for.

#include <cstddef>
#include <string>
#include <string_view>

namespace zolsolutions::detail {

/// Appends `text` as a JSON string: quoted; quotation mark, backslash and control characters
/// escaped (\b \t \n \f \r, the others as lower-case \u00xx); the solidus, DEL and non-ASCII
/// text as they are. Bytes that are not well-formed UTF-8 become U+FFFD, one for each longest
/// piece that begins a character but cannot be completed, and one for each byte that begins
/// none (so an overlong form or an encoded surrogate gives one per byte): a text cut
/// mid-character still goes out, and what goes out is valid UTF-8.
void appendJsonString(std::string_view text, std::string& out);

/// How many bytes at the start of `text` appendJsonString writes as they are (printable ASCII
/// other than quotation mark and backslash): all of them, for most texts.
std::size_t plainJsonPrefixLength(std::string_view text);

/// Appends the UTF-8 text that `raw` stands for. `raw` must be contents the reader accepted.
/// An escaped surrogate without its partner (\ud800 alone) is well-formed JSON but names no
/// character: it becomes U+FFFD, as the writer does with bytes that are not UTF-8.
void appendDecodedJsonString(std::string_view raw, std::string& out);

/// Whether `raw` stands for exactly `expected`, without building the decoded text: a member name
/// of any length is compared in constant memory.
bool decodedJsonStringEquals(std::string_view raw, std::string_view expected);

}  // namespace zolsolutions::detail
