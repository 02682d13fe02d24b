#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zolsolutions/ZolExport.hpp"
#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"

namespace zolsolutions {

// It has no members of its own; the empty table below is what its serializer writes and reads.
#define ZOL_MEMBERS_OF_ZolDefaultProperties(MEMBER, Record)
/// The record of events that carry nothing of their own (crash reports use one built without
/// arguments). It is an object with identity, not a value: it equals only itself, hashes by its
/// identity, prints as "model.properties.ZolDefaultProperties@<hex>" and cannot be copied.
class ZOLSOLUTIONS_API ZolDefaultProperties final : public ZolPropertiesBase {
  public:
    /// The name the JSON configuration knows this record by.
    static constexpr std::string_view kSerialName = "model.properties.ZolDefaultProperties";

    /// \param requestParams The request's parameters, in order; nullopt: absent.
    /// \param requestBody The request's body; nullopt: absent.
    explicit ZolDefaultProperties(std::optional<ZolRequestParams> requestParams = std::nullopt,
                                  std::optional<std::string> requestBody = std::nullopt);
    ZolDefaultProperties(const ZolDefaultProperties&) = delete;

    /// \return This record type's serializer: its own members (requestParams and requestBody
    /// only) as JSON.
    static const ZolSerializer& serializer();
    std::string_view serialName() const noexcept override { return kSerialName; }
    std::string toString() const override;
    bool equals(const ZolPropertiesBase& other) const override;
    /// \return A hash derived from the object's address: stable for the object's life, 32 bits.
    std::int32_t hashCode() const override;
};

}  // namespace zolsolutions
