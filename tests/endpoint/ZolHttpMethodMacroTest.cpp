// Included first, as cpp-httplib does through the resolver's headers: it defines DELETE as a
// macro.
#include <arpa/nameser.h>

#include "httpApi/endpoint/ZolHttpMethod.hpp"

#include <gtest/gtest.h>

// The macro is left as it was found.
static_assert(DELETE == ns_uop_delete);
#undef DELETE

namespace zolsolutions {
namespace {

// Were the macro expanded inside the method table, the enumerator would be named ns_uop_delete
// in this file alone (two definitions of one enumeration in one program), and the line below
// would not compile.
TEST(ZolHttpMethod, KeepsItsNamesBehindADeleteMacro) {
    EXPECT_EQ(name(ZolHttpMethod::DELETE), "DELETE");
    EXPECT_EQ(ordinal(ZolHttpMethod::DELETE), 3);
}

}  // namespace
}  // namespace zolsolutions
