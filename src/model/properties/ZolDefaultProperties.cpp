/*
 * Defines a properties record with no members beyond the optional base ones, whose identity is the
 * object itself. Equality compares addresses, the hash is mixed from the address, and the printed
 * form is the serial name followed by that hash in hexadecimal.
 */
#include "zolsolutions/model/properties/ZolDefaultProperties.hpp"
#include "serialization/ZolSerializerAccess.hpp"

#include <cstdio>
#include <utility>

namespace zolsolutions {

ZolDefaultProperties::ZolDefaultProperties(std::optional<ZolRequestParams> requestParams,
                                           std::optional<std::string> requestBody)
    : ZolPropertiesBase(std::move(requestParams), std::move(requestBody)) {}

std::string ZolDefaultProperties::toString() const {
    // Eight hex digits cover any 32-bit value, and the ninth byte holds the terminating null.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%x",
                  static_cast<unsigned>(static_cast<std::uint32_t>(hashCode())));
    // No zero padding: a hash of 0x1a2b prints as "@1a2b" after the serial name.
    return std::string(kSerialName) + "@" + hex;
}

bool ZolDefaultProperties::equals(const ZolPropertiesBase& other) const {
    // Two distinct objects are never equal, even with identical request parameters and body, so a
    // copy never equals its source.
    return this == &other;
}

std::int32_t ZolDefaultProperties::hashCode() const {
    // Objects are aligned, so the low address bits carry nothing; a multiplicative mix spreads
    // the rest over all 32 bits.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
    // Taking the top 32 bits of the 64-bit product keeps the half that every address bit has
    // influenced.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>((address * 0x9E3779B97F4A7C15ull) >> 32));
}

// Served per type through the access point, unlike the base class's family-wide serializer.
const ZolSerializer& ZolDefaultProperties::serializer() {
    return detail::ZolSerializerAccess::of<ZolDefaultProperties>();
}

}  // namespace zolsolutions
