#include "zolsolutions/ZolVersion.hpp"
#include "zolsolutions/zolsolutions.h"

// A string_view of a NUL-terminated literal (ZolVersion.cpp), so data() is a C string.
extern "C" const char* ZolSolutions_version(void) {
    return zolsolutions::version().data();
}
