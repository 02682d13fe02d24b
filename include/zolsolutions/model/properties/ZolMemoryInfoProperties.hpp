#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolMemoryInfoProperties(MEMBER, Record) \
    MEMBER(Record, Text, memoryUsedInMB)                       \
    MEMBER(Record, Text, freeMemoryInMB)
/// Memory figures in megabytes, as texts the host formats; they travel as JSON strings.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolMemoryInfoProperties);

}  // namespace zolsolutions
