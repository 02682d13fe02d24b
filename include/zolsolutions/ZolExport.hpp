#pragma once
// What libzolsolutions.so exports of the C++ API. The library's own code may be compiled with
// hidden visibility (the MinSizeRel size configuration does), so a class or free function of
// include/zolsolutions that a host reaches through the shared library carries ZOLSOLUTIONS_API;
// the version script (src/bridge/exported-symbols.map) lists it too. On a class it also exports
// the vtable and the type_info, which a host needs to catch the library's exceptions and to
// compare record types across the library's boundary. Inline members and templates stay with
// each host, which compiles its own copy.
#if defined(__GNUC__) || defined(__clang__)
#define ZOLSOLUTIONS_API __attribute__((visibility("default")))
#else
#define ZOLSOLUTIONS_API
#endif
