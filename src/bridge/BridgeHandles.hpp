#pragma once
// What the opaque handles of the C interface hold, and the checked ways to read them. Every
// handle is created with new and freed by its kind's release function.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "bridge/BridgeErrors.hpp"
#include "zolsolutions/httpApi/endpoint/ZolHttpResponse.hpp"
#include "zolsolutions/model/enums/Enumeration.hpp"
#include "zolsolutions/model/featuretoggle/ZolBooleanValue.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleFields.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleResponse.hpp"
#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"
#include "zolsolutions/visiblePublic/ZolTracker.hpp"
#include "zolsolutions/zolsolutions.h"

// Shared, not owned: a send operation keeps the record alive after the host released its handle.
struct ZolSolutionsZolPropertiesBase {
    std::shared_ptr<const zolsolutions::ZolPropertiesBase> record;
};

struct ZolSolutionsZolHttpResponse {
    zolsolutions::ZolHttpResponse value;
};

struct ZolSolutionsZolBooleanValue {
    zolsolutions::ZolBooleanValue value;
};

struct ZolSolutionsZolFeatureToggleFields {
    zolsolutions::ZolFeatureToggleFields value;
};

struct ZolSolutionsZolFeatureToggleResponse {
    zolsolutions::ZolFeatureToggleResponse value;
};

// A tracker handle: its running operations hold the tracker's state on their own.
struct ZolSolutionsZolTracker {
    zolsolutions::ZolTracker tracker;
};

namespace zolsolutions::detail {

/// Throws BridgeArgumentError for `raw`, which is no ordinal of `enumeration` (of `count`
/// enumerators).
[[noreturn]] void throwNotAnEnumerator(std::int32_t raw, std::string_view argument,
                                       std::string_view enumeration, std::size_t count);

/// `*handle`; throws BridgeArgumentError naming `argument` when it is NULL.
template <typename Handle>
const Handle& requiredHandle(const Handle* handle, std::string_view argument) {
    if (handle == nullptr) {
        throwNullArgument(argument);
    }
    return *handle;
}

/// `raw` as an enumerator of E; throws BridgeArgumentError when E has no such ordinal.
template <Enumeration E>
E requiredEnumerator(std::int32_t raw, std::string_view argument, std::string_view enumeration) {
    if (!isEnumerator<E>(raw)) {
        throwNotAnEnumerator(raw, argument, enumeration, enumeratorCount<E>());
    }
    return static_cast<E>(raw);
}

/// The class name in a serial name: what follows its last dot.
std::string_view recordKindName(std::string_view serialName) noexcept;

/// The record behind `handle`, which must be of exactly the type `kind` (whose serial name is
/// `kindSerialName`); throws BridgeArgumentError when the handle is NULL or holds another kind.
const ZolPropertiesBase& recordOfKind(const ZolSolutionsZolPropertiesBase* handle,
                                      const std::type_info& kind, std::string_view kindSerialName);

/// The record behind `handle`, as the kind `Record`; throws BridgeArgumentError when the handle
/// is NULL or holds another kind.
template <typename Record>
const Record& recordOf(const ZolSolutionsZolPropertiesBase* handle) {
    // Record is final: being of that exact type is being a Record.
    static_assert(std::is_final_v<Record>);
    return static_cast<const Record&>(recordOfKind(handle, typeid(Record), Record::kSerialName));
}

/// How an entry point reads a text out of a record: a C text (copyOut), or NULL for an absent
/// optional member.
using RecordTextReader = char* (*)(const ZolPropertiesBase& record);

/// The frame of the entry points that give a text of a record: `read` applied to the record
/// behind `handle`, of exactly the type `kind` (serial name `kindSerialName`), or of any kind
/// when `kind` is nullptr. Failures become the last error, named after `function`, and NULL.
char* recordText(const char* function, const ZolSolutionsZolPropertiesBase* handle,
                 const std::type_info* kind, std::string_view kindSerialName,
                 RecordTextReader read) noexcept;

/// A new handle for `record`.
ZolSolutionsZolPropertiesBase* recordHandle(std::shared_ptr<const ZolPropertiesBase> record);

template <typename Record, typename... Members>
ZolSolutionsZolPropertiesBase* newRecord(Members&&... members) {
    // Held through the base, deleted through its virtual destructor: every kind of record shares
    // one kind of control block instead of bringing its own.
    const ZolPropertiesBase* record = new Record(std::forward<Members>(members)...);
    return recordHandle(std::shared_ptr<const ZolPropertiesBase>(record));
}

}  // namespace zolsolutions::detail
