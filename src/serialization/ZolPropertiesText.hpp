#pragma once
#include <cstddef>

#include "serialization/ZolCommonMembers.hpp"
#include "serialization/ZolRecordRegistry.hpp"

namespace zolsolutions::detail {

class ZolJsonWriter;

/// A property record's rendered object, the one toJsonElement() gives, written as compact text
/// without building it: the four common members, then the record's own members.
///
/// Construction reads everything that can fail, in the order and with the errors of
/// toJsonElement(): the record's registration in `module`, the identity, the clock. Writing
/// cannot fail then (memory apart), so an envelope prepares its record before its first byte.
/// Holds references to `record` and `module`, which must outlive it.
class ZolPropertiesText {
  public:
    ZolPropertiesText(const ZolPropertiesBase& record, const ZolRecordRegistry& module);

    /// About how many bytes writeTo() writes (exactly, when no text needs an escape).
    std::size_t size() const;

    /// Writes the object as the next value of `out`.
    void writeTo(ZolJsonWriter& out) const;

  private:
    const ZolPropertiesBase& record_;
    const ZolRecordSerializer& serializer_;
    ZolCommonMembers common_;
};

}  // namespace zolsolutions::detail
