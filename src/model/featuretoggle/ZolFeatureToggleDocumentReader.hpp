#pragma once
// Reading a feature-toggle document, received whole (within the session's response limit), in
// one pass of the pull reader: the three members on the way to the answer are read, everything
// else is checked and skipped without being built, whatever its size, depth or numbers. The
// answer does not depend on what a service puts beside it.

#include <string_view>

#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"

namespace zolsolutions::detail {

/// The document's answer, as a reader of the parsed document would have it: a member given
/// twice counts with its last value; a missing member or a value of the wrong
/// kind fails naming field, record and path. The whole text is checked first, so malformed JSON
/// anywhere fails as malformed even when a member is also missing. Throws ZolJsonDecodingError.
ZolFeatureToggleResponse readFeatureToggleDocument(std::string_view text);

}  // namespace zolsolutions::detail
