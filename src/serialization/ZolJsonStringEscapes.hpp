#pragma once
// The contents of a JSON string as the pull reader hands them over (between the quotation marks,
// escapes still in place) turned into the text they stand for.

#include <string>
#include <string_view>

namespace zolsolutions::detail {

/// Appends the UTF-8 text that `raw` stands for. `raw` must be contents the reader accepted.
/// An escaped surrogate without its partner (\ud800 alone) is well-formed JSON but names no
/// character: it becomes U+FFFD, as the writer does with bytes that are not UTF-8.
void appendDecodedJsonString(std::string_view raw, std::string& out);

/// Whether `raw` stands for exactly `expected`, without building the decoded text: a member name
/// of any length is compared in constant memory.
bool decodedJsonStringEquals(std::string_view raw, std::string_view expected);

}  // namespace zolsolutions::detail
