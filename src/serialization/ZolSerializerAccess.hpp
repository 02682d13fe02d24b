#pragma once
// How the library hands out the public serializers: one per record type and one for the closed
// family, each built once and kept for the process.

#include "serialization/ZolRecordSerializer.hpp"
#include "zolsolutions/serialization/ZolSerializer.hpp"

namespace zolsolutions::detail {

struct ZolSerializerAccess {
    static const ZolSerializer& closedFamily() {
        static const ZolSerializer family(nullptr);
        return family;
    }

    template <typename Record>
    static const ZolSerializer& of() {
        static const ZolSerializer serializer(&recordSerializer<Record>());
        return serializer;
    }
};

}  // namespace zolsolutions::detail
