#pragma once
// Which ZolSolutions a host runs with: the version of the library that was loaded, which may be
// newer than the headers the host was built against when the library is a shared one.

#include <string_view>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// The version of the library that was loaded.
/// \return "MAJOR.MINOR.PATCH" (for example "0.1.0"), a static text. A change of MAJOR is the
/// only one that may remove or change a function or type of the C interface; it is also the
/// number in the shared library's SONAME (libzolsolutions.so.MAJOR).
ZOLSOLUTIONS_API std::string_view version() noexcept;

}  // namespace zolsolutions
