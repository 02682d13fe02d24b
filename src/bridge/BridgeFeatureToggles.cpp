// The feature-toggle document records for hosts: ZolFeatureToggleResponse > ZolFeatureToggleFields
// > ZolBooleanValue, each a small value held by its handle.
#include <cstdint>
#include <string>

#include "bridge/BridgeCall.hpp"
#include "bridge/BridgeHandles.hpp"
#include "bridge/BridgeTexts.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using namespace zolsolutions;
using namespace zolsolutions::detail;

// The value held by `handle`. A NULL handle throws BridgeArgumentError naming `argument`, and the
// enclosing bridgeCall turns that into its fallback result.
template <typename Handle>
const auto& valueOf(const Handle* handle, const char* argument) {
    return requiredHandle(handle, argument).value;
}

// Runs `make` under bridgeCall and boxes the result in a new handle, which the host frees with the
// kind's release function. Any throw, such as a NULL argument or a failing constructor or parse,
// yields the nullptr fallback.
template <typename Handle, typename Make>
Handle* newHandle(const char* function, Make make) {
    return bridgeCall(function, static_cast<Handle*>(nullptr), [&] { return new Handle{make()}; });
}

// Compares the held values with their ==. A NULL on either side is a failure whose fallback is
// also false, so false alone does not prove the values differ.
template <typename Handle>
bool equalValues(const char* function, const Handle* value, const Handle* other) {
    return bridgeCall(function, false,
                      [&] { return valueOf(value, "value") == valueOf(other, "other"); });
}

// The fallback 0 is also a possible hash, so only the last error tells a NULL handle from a real
// result.
template <typename Handle>
std::int32_t valueHash(const char* function, const Handle* value) {
    return bridgeCall(function, std::int32_t{0},
                      [&] { return valueOf(value, "value").hashCode(); });
}

// The printed form as a new C text from copyOut, or NULL when the handle is NULL.
template <typename Handle>
char* valueDescription(const char* function, const Handle* value) {
    return bridgeCall(function, static_cast<char*>(nullptr),
                      [&] { return copyOut(valueOf(value, "value").toString()); });
}

}  // namespace

// What every value handle offers besides its own members: release, equality, hash and the
// printed form.
#define ZOL_BRIDGE_VALUE_HANDLE(Kind)                                         \
    void ZolSolutions##Kind##_release(ZolSolutions##Kind* value) {            \
        delete value;                                                         \
    }                                                                         \
    bool ZolSolutions##Kind##_isEqual(const ZolSolutions##Kind* value,        \
                                      const ZolSolutions##Kind* other) {      \
        return equalValues(__func__, value, other);                           \
    }                                                                         \
    int32_t ZolSolutions##Kind##_hash(const ZolSolutions##Kind* value) {      \
        return valueHash(__func__, value);                                    \
    }                                                                         \
    char* ZolSolutions##Kind##_description(const ZolSolutions##Kind* value) { \
        return valueDescription(__func__, value);                             \
    }

extern "C" {

// Release deletes the handle together with the value it holds. Releasing NULL does nothing, as
// delete of a null pointer does nothing.
ZOL_BRIDGE_VALUE_HANDLE(ZolBooleanValue)
ZOL_BRIDGE_VALUE_HANDLE(ZolFeatureToggleFields)
ZOL_BRIDGE_VALUE_HANDLE(ZolFeatureToggleResponse)

ZolSolutionsZolBooleanValue* ZolSolutionsZolBooleanValue_initWithBooleanValue(bool booleanValue) {
    // Cannot fail on its arguments; only the allocation or the constructor can make it return
    // NULL.
    return newHandle<ZolSolutionsZolBooleanValue>(__func__,
                                                  [&] { return ZolBooleanValue(booleanValue); });
}
// `value` is left unchanged: the copy carrying the new boolean comes back as a separate handle.
ZolSolutionsZolBooleanValue* ZolSolutionsZolBooleanValue_doCopyBooleanValue(
    const ZolSolutionsZolBooleanValue* value, bool booleanValue) {
    return newHandle<ZolSolutionsZolBooleanValue>(
        __func__, [&] { return valueOf(value, "value").copy(booleanValue); });
}
// false is both a real answer and the fallback for a NULL handle; the last error tells them apart.
bool ZolSolutionsZolBooleanValue_booleanValue(const ZolSolutionsZolBooleanValue* value) {
    return bridgeCall(__func__, false, [&] { return valueOf(value, "value").booleanValue(); });
}

// The constructor is given the held value, not the handle. A NULL `enabled` returns NULL with the
// last error naming "enabled".
ZolSolutionsZolFeatureToggleFields* ZolSolutionsZolFeatureToggleFields_initWithEnabled(
    const ZolSolutionsZolBooleanValue* enabled) {
    return newHandle<ZolSolutionsZolFeatureToggleFields>(
        __func__, [&] { return ZolFeatureToggleFields(valueOf(enabled, "enabled")); });
}
ZolSolutionsZolFeatureToggleFields* ZolSolutionsZolFeatureToggleFields_doCopyEnabled(
    const ZolSolutionsZolFeatureToggleFields* fields, const ZolSolutionsZolBooleanValue* enabled) {
    return newHandle<ZolSolutionsZolFeatureToggleFields>(
        __func__, [&] { return valueOf(fields, "fields").copy(valueOf(enabled, "enabled")); });
}
// Every call allocates a new handle for the member, which the host must release on its own, apart
// from `fields`.
ZolSolutionsZolBooleanValue* ZolSolutionsZolFeatureToggleFields_enabled(
    const ZolSolutionsZolFeatureToggleFields* fields) {
    return newHandle<ZolSolutionsZolBooleanValue>(
        __func__, [&] { return valueOf(fields, "fields").enabled(); });
}

ZolSolutionsZolFeatureToggleResponse* ZolSolutionsZolFeatureToggleResponse_initWithFields(
    const ZolSolutionsZolFeatureToggleFields* fields) {
    // Same pattern as the fields constructor: a NULL `fields` returns NULL and names "fields".
    return newHandle<ZolSolutionsZolFeatureToggleResponse>(
        __func__, [&] { return ZolFeatureToggleResponse(valueOf(fields, "fields")); });
}
ZolSolutionsZolFeatureToggleResponse* ZolSolutionsZolFeatureToggleResponse_doCopyFields(
    const ZolSolutionsZolFeatureToggleResponse* response,
    const ZolSolutionsZolFeatureToggleFields* fields) {
    // Both handles are checked, `response` first, so when both are NULL the error names
    // "response".
    return newHandle<ZolSolutionsZolFeatureToggleResponse>(
        __func__, [&] { return valueOf(response, "response").copy(valueOf(fields, "fields")); });
}
// A NULL `json` is an argument error. Any exception fromJson throws for the text likewise ends in
// NULL with the last error set.
ZolSolutionsZolFeatureToggleResponse* ZolSolutionsZolFeatureToggleResponse_fromJsonJson(
    const char* json) {
    return newHandle<ZolSolutionsZolFeatureToggleResponse>(
        __func__, [&] { return ZolFeatureToggleResponse::fromJson(requiredText(json, "json")); });
}
// A new handle the caller must release, separate from `response`.
ZolSolutionsZolFeatureToggleFields* ZolSolutionsZolFeatureToggleResponse_fields(
    const ZolSolutionsZolFeatureToggleResponse* response) {
    return newHandle<ZolSolutionsZolFeatureToggleFields>(
        __func__, [&] { return valueOf(response, "response").fields(); });
}

}  // extern "C"

#undef ZOL_BRIDGE_VALUE_HANDLE
