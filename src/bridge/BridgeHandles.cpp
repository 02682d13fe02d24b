/*
 * Builds the argument errors for bad enumerators and for records of the wrong kind, and reads
 * record handles after checking them for NULL and for exact dynamic type. recordText runs a reader
 * over such a record inside bridgeCall, so a failure becomes NULL. recordHandle boxes a shared
 * record in a new handle.
 */
#include "bridge/BridgeHandles.hpp"

#include "bridge/BridgeCall.hpp"

namespace zolsolutions::detail {

void throwNotAnEnumerator(std::int32_t raw, std::string_view argument, std::string_view enumeration,
                          std::size_t count) {
    // Example: raw 7, argument "value", an enumeration of 4 gives "value 7 is not a <enumeration>
    // (0 to 3)".
    throw BridgeArgumentError(std::string(argument) + " " + std::to_string(raw) + " is not a " +
                              std::string(enumeration) + " (0 to " + std::to_string(count - 1) +
                              ")");
}

// "a.b.C" gives "C"; a name without a dot comes back whole.
std::string_view recordKindName(std::string_view serialName) noexcept {
    const std::size_t dot = serialName.rfind('.');
    return dot == std::string_view::npos ? serialName : serialName.substr(dot + 1);
}

const ZolPropertiesBase& recordOfKind(const ZolSolutionsZolPropertiesBase* handle,
                                      const std::type_info& kind, std::string_view kindSerialName) {
    const ZolPropertiesBase& record = *requiredHandle(handle, "record").record;
    // typeid compares exact dynamic types, so a record of a class derived from `kind` is refused
    // as well.
    if (typeid(record) != kind) {
        throw BridgeArgumentError("record is a " +
                                  std::string(recordKindName(record.serialName())) + ", not a " +
                                  std::string(recordKindName(kindSerialName)));
    }
    return record;
}

char* recordText(const char* function, const ZolSolutionsZolPropertiesBase* handle,
                 const std::type_info* kind, std::string_view kindSerialName,
                 RecordTextReader read) noexcept {
    return bridgeCall(function, static_cast<char*>(nullptr), [&] {
        // With `kind` nullptr, any record is read and only a NULL handle is refused.
        return read(kind != nullptr ? recordOfKind(handle, *kind, kindSerialName)
                                    : *requiredHandle(handle, "record").record);
    });
}

ZolSolutionsZolPropertiesBase* recordHandle(std::shared_ptr<const ZolPropertiesBase> record) {
    return new ZolSolutionsZolPropertiesBase{std::move(record)};
}

}  // namespace zolsolutions::detail
