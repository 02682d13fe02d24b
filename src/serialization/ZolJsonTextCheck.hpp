#pragma once
// Checking outside text before anything recursive sees it. A parsed tree is copied, compared,
// written and walked recursively, one stack frame per level, so text from the network or the
// host is read through once with the pull reader (which does not recurse) and refused when it
// nests deeper than a tree may.

#include <cstddef>
#include <string_view>

namespace zolsolutions::detail {

/// How deep outside text may nest before it is parsed into a tree. Far beyond any record or
/// document of this library, and far below what would exhaust a thread's stack.
inline constexpr std::size_t kMaxJsonTreeDepth = 512;

/// Reads `text` to its end; throws ZolJsonSyntaxError when it is not one well-formed JSON text
/// or opens more than `maxDepth` containers at once.
void checkJsonText(std::string_view text, std::size_t maxDepth);

/// The same as a yes or no.
bool isWellFormedJsonText(std::string_view text, std::size_t maxDepth);

}  // namespace zolsolutions::detail
