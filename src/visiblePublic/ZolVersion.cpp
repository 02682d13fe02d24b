#include "zolsolutions/ZolVersion.hpp"

namespace zolsolutions {

namespace {

// The project's version in CMake, the one source of it: src/CMakeLists.txt passes it in.
constexpr char kVersion[] = ZOL_VERSION_TEXT;

}  // namespace

std::string_view version() noexcept {
    return kVersion;
}

}  // namespace zolsolutions
