#pragma once
// A JSON tree as compact text, members in order: the reference that the library's direct writing
// is compared against. Kept here, not in the library, since only tests, fuzzers and benchmarks
// render trees: request bodies and record texts are written directly. Escapes as the library does
// (quotation mark, backslash, control characters; \b \t \n \f \r, others as lower-case \u00xx;
// the solidus and non-ASCII text as they are) and writes bytes that are not valid UTF-8 as U+FFFD.

#include <string>

#include <nlohmann/json.hpp>

namespace zoltest {

inline std::string renderTree(const nlohmann::ordered_json& element) {
    return element.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zoltest
