#pragma once
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"

namespace zolsolutions::detail {

/// How one property record type becomes the JSON object of its own members and back: its serial
/// name, its declared members in order, a writer and a reader. Immutable; one per record type.
struct ZolRecordSerializer {
    std::string_view serialName;
    std::vector<std::string_view> memberNames;
    const std::type_info* recordType;
    void (*writeMembers)(const ZolPropertiesBase& record, nlohmann::ordered_json& object);
    std::shared_ptr<const ZolPropertiesBase> (*readMembers)(const nlohmann::ordered_json& object);

    bool handles(const ZolPropertiesBase& record) const { return typeid(record) == *recordType; }

    /// The record's own members in declaration order, absent optional members left out. Throws
    /// ZolSerializationError when the record is not of this serializer's type.
    nlohmann::ordered_json write(const ZolPropertiesBase& record) const;

    /// Reads a JSON object: members in any order, undeclared members ignored, absent or null
    /// optional members taken as absent. Throws ZolMissingFieldError naming every missing
    /// required member, ZolSerializationError for anything else that does not fit.
    std::shared_ptr<const ZolPropertiesBase> read(const nlohmann::ordered_json& element) const {
        return readMembers(element);
    }
};

/// The serializer of each record type of the family, built from the record's member table.
template <typename Record>
const ZolRecordSerializer& recordSerializer();

#define ZOL_RECORD_SERIALIZER_DECLARATION(Record, stem) \
    template <>                                         \
    const ZolRecordSerializer& recordSerializer<Record>();
ZOL_PROPERTIES_RECORDS(ZOL_RECORD_SERIALIZER_DECLARATION)
#undef ZOL_RECORD_SERIALIZER_DECLARATION

}  // namespace zolsolutions::detail
