#pragma once
#include "zolsolutions/model/properties/ZolValueRecord.hpp"

namespace zolsolutions {

// Its own members, in order, are the rows below; ZolValueRecord.hpp shows the class they
// declare (constructors, accessors, copy).
#define ZOL_MEMBERS_OF_ZolDeviceDataProperties(MEMBER, Record) MEMBER(Record, Text, deviceData)
/// A description of the device, as the host formats it.
/// A value record: equality, hash and printed form cover the stored members only.
ZOL_DECLARE_VALUE_RECORD(ZolDeviceDataProperties);

}  // namespace zolsolutions
