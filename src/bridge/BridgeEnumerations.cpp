// The four host-facing enumerations: their enumerators, names and wire names.
#include <cstddef>
#include <cstdint>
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

// The ordinals of an enumeration of `count` enumerators into `out`; how many there are.
size_t valuesInto(const char* function, std::int32_t* out, size_t capacity,
                  std::size_t count) noexcept {
    return bridgeCall(function, size_t{0}, [&] {
        if (out == nullptr && capacity > 0) {
            throw BridgeArgumentError("out must not be NULL when capacity is above 0");
        }
        for (std::size_t i = 0; i < count && i < capacity; ++i) {
            out[i] = static_cast<std::int32_t>(i);
        }
        return count;
    });
}

// `text(raw)` for an ordinal of the enumeration (of `count` enumerators), a failure for any
// other value.
char* enumeratorText(const char* function, std::int32_t raw, const char* enumeration,
                     std::size_t count, char* (*text)(std::int32_t raw)) noexcept {
    return bridgeCall(function, static_cast<char*>(nullptr), [&] {
        if (raw < 0 || static_cast<std::size_t>(raw) >= count) {
            throwNotAnEnumerator(raw, "value", enumeration, count);
        }
        return text(raw);
    });
}

}  // namespace

// Each enumeration's three entry points: its values, the enumerator's name and its wire name.
#define ZOL_BRIDGE_ENUMERATION(Kind, wireText)                                           \
    size_t ZolSolutions##Kind##_values(ZolSolutions##Kind* out, size_t capacity) {       \
        return valuesInto(__func__, out, capacity, enumeratorCount<Kind>());             \
    }                                                                                    \
    char* ZolSolutions##Kind##_name(ZolSolutions##Kind value) {                          \
        return enumeratorText(                                                           \
            __func__, value, #Kind, enumeratorCount<Kind>(),                             \
            [](std::int32_t raw) { return copyOut(name(static_cast<Kind>(raw))); });     \
    }                                                                                    \
    char* ZolSolutions##Kind##_##wireText(ZolSolutions##Kind value) {                    \
        return enumeratorText(                                                           \
            __func__, value, #Kind, enumeratorCount<Kind>(),                             \
            [](std::int32_t raw) { return copyOut(wireText(static_cast<Kind>(raw))); }); \
    }

extern "C" {

ZOL_BRIDGE_ENUMERATION(ZolEvent, eventName)
ZOL_BRIDGE_ENUMERATION(ZolEventType, eventTypeName)
ZOL_BRIDGE_ENUMERATION(ZolPlatform, platformName)
ZOL_BRIDGE_ENUMERATION(ZolFeatureToggleEvent, featureName)

}  // extern "C"

#undef ZOL_BRIDGE_ENUMERATION
