#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolPermissionProperties(MEMBER, Record) MEMBER(Record, TextList, permissions)
/// The permissions asked for, in order; the list may be empty.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolPermissionProperties);

}  // namespace zolsolutions
