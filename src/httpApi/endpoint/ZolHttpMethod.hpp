#pragma once
#include "zolsolutions/model/enums/Enumeration.hpp"

namespace zolsolutions {

// Request methods; the text sent on the wire is the name exactly as written ("DELETE").
// Some system headers define DELETE as a macro (<arpa/nameser.h> as ns_uop_delete, <winnt.h> as
// an access right); kept out of the way here, so that the enumerator has one name everywhere.
#pragma push_macro("DELETE")
#undef DELETE
#define ZOL_HTTP_METHOD_TABLE(X) \
    X(GET)                       \
    X(POST)                      \
    X(PUT)                       \
    X(DELETE)

ZOL_DECLARE_ENUMERATION(ZolHttpMethod, ZOL_HTTP_METHOD_TABLE);
#pragma pop_macro("DELETE")

}  // namespace zolsolutions
