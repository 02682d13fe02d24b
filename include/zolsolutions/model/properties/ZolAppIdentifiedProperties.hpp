#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolAppIdentifiedProperties(MEMBER, Record) \
    MEMBER(Record, Text, appName)                                 \
    MEMBER(Record, Text, appVersion)
/// The host application's name and version.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolAppIdentifiedProperties);

}  // namespace zolsolutions
