#pragma once
#include <string_view>
#include <vector>

#include "serialization/ZolPropertiesBaseSerializer.hpp"

namespace zolsolutions::detail {

/// The one registry of property records: for each record type, the transformer around its
/// serializer, in registration order. Polymorphic writing and the closed family both read it;
/// there is no fallback for a type outside it.
class ZolRecordRegistry {
  public:
    explicit ZolRecordRegistry(std::vector<ZolPropertiesBaseSerializer> registrations)
        : registrations_(std::move(registrations)) {}

    /// The library's registry: the ten records in ZOL_PROPERTIES_RECORDS order.
    static ZolRecordRegistry standard();

    const std::vector<ZolPropertiesBaseSerializer>& registrations() const noexcept {
        return registrations_;
    }

    /// Throws ZolSerializationError, naming the record's serial name, when its type is not
    /// registered.
    const ZolPropertiesBaseSerializer& serializerFor(const ZolPropertiesBase& record) const;

    /// nullptr for a serial name without registration.
    const ZolPropertiesBaseSerializer* find(std::string_view serialName) const noexcept;

  private:
    std::vector<ZolPropertiesBaseSerializer> registrations_;
};

}  // namespace zolsolutions::detail
