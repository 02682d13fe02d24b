#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolErrorProperties(MEMBER, Record) \
    MEMBER(Record, Text, errorCode)                       \
    MEMBER(Record, Text, errorMessage)
/// An error the kit met: its code and message.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolErrorProperties);

}  // namespace zolsolutions
