#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolAPIResponseProperties(MEMBER, Record) \
    MEMBER(Record, Text, apiEndpoint)                           \
    MEMBER(Record, Text, responseCode)                          \
    MEMBER(Record, Text, responseTime)                          \
    MEMBER(Record, Text, responseData)
/// The answer of a back-end route the kit called. The figures are texts the host formats; they
/// travel as JSON strings.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolAPIResponseProperties);

}  // namespace zolsolutions
