// The four host-facing enumerations: their enumerators, names and wire names.
#include <cstddef>
#include <string>

#include "bridge/BridgeCall.hpp"
#include "bridge/BridgeHandles.hpp"
#include "bridge/BridgeTexts.hpp"
#include "zolsolutions/model/enums/ZolEvent.hpp"
#include "zolsolutions/model/enums/ZolEventType.hpp"
#include "zolsolutions/model/enums/ZolFeatureToggleEvent.hpp"
#include "zolsolutions/model/enums/ZolPlatform.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using namespace zolsolutions;
using namespace zolsolutions::detail;

template <Enumeration E>
size_t valuesInto(const char* function, std::int32_t* out, size_t capacity) {
    return bridgeCall(function, size_t{0}, [&] {
        if (out == nullptr && capacity > 0) {
            throw BridgeArgumentError("out must not be NULL when capacity is above 0");
        }
        const std::size_t count = enumeratorCount<E>();
        for (std::size_t i = 0; i < count && i < capacity; ++i) {
            out[i] = static_cast<std::int32_t>(i);
        }
        return count;
    });
}

// `text(enumerator)` for a valid value, a failure for any other.
template <Enumeration E, typename Text>
char* enumeratorText(const char* function, std::int32_t raw, const char* enumeration, Text text) {
    return bridgeCall(function, static_cast<char*>(nullptr), [&] {
        const E value = requiredEnumerator<E>(raw, "value", enumeration);
        return copyOut(text(value));
    });
}

}  // namespace

// Each enumeration's three entry points: its values, the enumerator's name and its wire name.
#define ZOL_BRIDGE_ENUMERATION(Kind, wireText)                                                   \
    size_t ZolSolutions##Kind##_values(ZolSolutions##Kind* out, size_t capacity) {               \
        return valuesInto<Kind>(__func__, out, capacity);                                        \
    }                                                                                            \
    char* ZolSolutions##Kind##_name(ZolSolutions##Kind value) {                                  \
        return enumeratorText<Kind>(__func__, value, #Kind, [](Kind e) { return name(e); });     \
    }                                                                                            \
    char* ZolSolutions##Kind##_##wireText(ZolSolutions##Kind value) {                            \
        return enumeratorText<Kind>(__func__, value, #Kind, [](Kind e) { return wireText(e); }); \
    }

extern "C" {

ZOL_BRIDGE_ENUMERATION(ZolEvent, eventName)
ZOL_BRIDGE_ENUMERATION(ZolEventType, eventTypeName)
ZOL_BRIDGE_ENUMERATION(ZolPlatform, platformName)
ZOL_BRIDGE_ENUMERATION(ZolFeatureToggleEvent, featureName)

}  // extern "C"

#undef ZOL_BRIDGE_ENUMERATION
