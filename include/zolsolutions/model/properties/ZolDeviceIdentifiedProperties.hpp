#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolDeviceIdentifiedProperties(MEMBER, Record) MEMBER(Record, Text, deviceId)
/// The device's identifier.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolDeviceIdentifiedProperties);

}  // namespace zolsolutions
