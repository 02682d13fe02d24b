// What every property record offers through the C interface, whatever its kind.
#include <cstdint>
#include <string>
#include <utility>

#include "bridge/BridgeCall.hpp"
#include "bridge/BridgeHandles.hpp"
#include "bridge/BridgeJsonText.hpp"
#include "bridge/BridgeTexts.hpp"
#include "model/properties/ZolPropertiesBaseText.hpp"
#include "zolsolutions/zolsolutions.h"

namespace {

using namespace zolsolutions;
using namespace zolsolutions::detail;

// requiredHandle rejects a null handle, reporting the argument as "record", and the handle's
// record member is then dereferenced.
const ZolPropertiesBase& anyRecord(const ZolSolutionsZolPropertiesBase* handle) {
    return *requiredHandle(handle, "record").record;
}

// A text of a record of any kind.
char* anyRecordText(const char* function, const ZolSolutionsZolPropertiesBase* handle,
                    RecordTextReader read) {
    // No type and no serial name are passed here, whereas the per-kind accessors pass their
    // record's, so a record of any kind is accepted.
    return recordText(function, handle, nullptr, {}, read);
}

// An absent member is NULL without a failure, so that the caller can tell the two apart.
char* copyOutOrNull(const std::optional<std::string>& text) {
    return text ? copyOut(*text) : nullptr;
}

}  // namespace

extern "C" {

// Deleting NULL does nothing. After this call the handle must not be passed again, since the
// record is gone.
void ZolSolutionsZolPropertiesBase_release(ZolSolutionsZolPropertiesBase* record) {
    delete record;
}

char* ZolSolutionsZolPropertiesBase_platform(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record,
                         [](const ZolPropertiesBase& r) { return copyOut(r.platform()); });
}

char* ZolSolutionsZolPropertiesBase_clientId(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record,
                         [](const ZolPropertiesBase& r) { return copyOut(r.clientId()); });
}

char* ZolSolutionsZolPropertiesBase_personId(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record,
                         [](const ZolPropertiesBase& r) { return copyOut(r.personId()); });
}

char* ZolSolutionsZolPropertiesBase_timestamp(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record,
                         [](const ZolPropertiesBase& r) { return copyOut(r.timestamp()); });
}

char* ZolSolutionsZolPropertiesBase_requestParams(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record, [](const ZolPropertiesBase& r) -> char* {
        // Absent requestParams give NULL, while present but empty ones give the text "{}".
        return r.requestParams() ? copyOut(jsonText(*r.requestParams())) : nullptr;
    });
}

char* ZolSolutionsZolPropertiesBase_requestBody(const ZolSolutionsZolPropertiesBase* record) {
    // requestBody follows the same rule: absent gives NULL, and an empty body gives an empty
    // string.
    return anyRecordText(__func__, record,
                         [](const ZolPropertiesBase& r) { return copyOutOrNull(r.requestBody()); });
}

char* ZolSolutionsZolPropertiesBase_toJsonElement(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record, [](const ZolPropertiesBase& r) {
        return copyOut(renderedPropertiesText(r));
    });
}

bool ZolSolutionsZolPropertiesBase_isEqual(const ZolSolutionsZolPropertiesBase* record,
                                           const ZolSolutionsZolPropertiesBase* other) {
    return bridgeCall(__func__, false, [&] {
        // Both handles are required. The records are compared by value, so two distinct handles
        // holding equal records give true.
        return *requiredHandle(record, "record").record == *requiredHandle(other, "other").record;
    });
}

int32_t ZolSolutionsZolPropertiesBase_hash(const ZolSolutionsZolPropertiesBase* record) {
    // 0 is the result when the handle is NULL or the call fails, and 0 can also be a genuine hash.
    return bridgeCall(__func__, std::int32_t{0}, [&] { return anyRecord(record).hashCode(); });
}

char* ZolSolutionsZolPropertiesBase_description(const ZolSolutionsZolPropertiesBase* record) {
    return anyRecordText(__func__, record,
                         [](const ZolPropertiesBase& r) { return copyOut(r.toString()); });
}

}  // extern "C"
