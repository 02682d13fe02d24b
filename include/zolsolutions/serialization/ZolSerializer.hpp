#pragma once
// The serializers of property records, as the JSON configuration writes and reads them:
// ZolPropertiesBase::serializer() for the closed family of the ten records, and each record
// type's serializer() for that type alone.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

class ZolPropertiesBase;

namespace detail {
struct ZolRecordSerializer;
struct ZolSerializerAccess;
}  // namespace detail

/// A serializer of property records: a serial name, the declared members, and the way to JSON.
///
/// - The closed family's (ZolPropertiesBase::serializer(), serial name
///   "model.properties.ZolPropertiesBase") writes any of the ten records as an object whose first
///   member is "type", the record's serial name, followed by the record's own members.
/// - A record type's (ZolErrorProperties::serializer() and the like) writes the object of that
///   type's own members.
///
/// Neither writes the common members (platform, clientId, personId, timestamp): those belong to
/// an event's "properties" (ZolPropertiesBase::toJsonElement()). Own members come in declaration
/// order, requestParams and requestBody last and only when present.
///
/// Writing only: a host builds records with their constructors, and nothing the library does
/// reads one back, so the library ships no reader of records (nor the JSON parser that a reader
/// needs, a quarter of its size).
///
/// Serializers live as long as the process, are immutable and may be used from any thread.
class ZOLSOLUTIONS_API ZolSerializer {
  public:
    /// \return "model.properties.ZolPropertiesBase" for the closed family, the record type's
    /// serial name ("model.properties.ZolErrorProperties"...) otherwise.
    std::string_view serialName() const noexcept;

    /// \return The own members a record of this type declares, in order, requestParams and
    /// requestBody last; for the closed family, "type" alone (each record brings its own).
    std::vector<std::string_view> memberNames() const;

    /// \param record A record this serializer handles.
    /// \return The record as a JSON object (see the class).
    /// \throws ZolSerializationError when the record is of another type than this serializer's.
    nlohmann::ordered_json encodeToJsonElement(const ZolPropertiesBase& record) const;

    /// \param record A record this serializer handles.
    /// \return The same object as encodeToJsonElement(), as compact JSON text (no white space;
    /// text escaped as on the wire, bytes that are not UTF-8 as U+FFFD).
    /// \throws ZolSerializationError when the record is of another type than this serializer's.
    std::string encodeToString(const ZolPropertiesBase& record) const;

  private:
    friend struct detail::ZolSerializerAccess;
    explicit ZolSerializer(const detail::ZolRecordSerializer* record) noexcept : record_(record) {}

    const detail::ZolRecordSerializer* record_;  // null: the closed family
};

}  // namespace zolsolutions
