/*
 * Holds the process-wide JSON configuration, built from the standard record registry on first
 * call.
 */
#include "serialization/ZolSerializerModule.hpp"

namespace zolsolutions::detail {

const ZolJson& ZolSerializerModule::json() {
    static const ZolJson& instance = *new ZolJson(ZolRecordRegistry::standard());
    return instance;
}

}  // namespace zolsolutions::detail
