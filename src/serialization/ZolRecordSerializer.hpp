#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "zolsolutions/model/properties/ZolPropertiesBase.hpp"

namespace zolsolutions::detail {

class ZolJsonWriter;
struct ZolRecordMemberAccess;

/// How one property record type becomes the JSON object of its own members and back: its serial
/// name, its declared members in order, a writer and a reader. Immutable; one per record type.
///
/// The members are written two ways from the one member table, so that both give the same
/// members in the same order: into a tree (writeMembers) and as text (writeMembersAsText).
struct ZolRecordSerializer {
    std::string_view serialName;
    std::span<const std::string_view> memberNames;
    const std::type_info* recordType;
    /// The record type's member table: each own member's name and where the record keeps it,
    /// closed by one without a name. Data that the writers below read, rather than a writer per
    /// direction and record type: a library that never builds a tree carries no tree writer.
    const ZolRecordMemberAccess* members;

    /// The record's own members, then requestParams and requestBody when present, into `object`.
    void writeMembers(const ZolPropertiesBase& record, nlohmann::ordered_json& object) const;
    /// The same members as writeMembers, each as a name and its value, into an open object.
    void writeMembersAsText(const ZolPropertiesBase& record, ZolJsonWriter& out) const;
    /// About how many bytes writeMembersAsText writes (exactly, when no text needs an escape).
    std::size_t membersTextSize(const ZolPropertiesBase& record) const;

    bool handles(const ZolPropertiesBase& record) const { return typeid(record) == *recordType; }

    /// Throws ZolSerializationError when the record is not of this serializer's type.
    void requireHandles(const ZolPropertiesBase& record) const;

    /// The record's own members in declaration order, absent optional members left out. Throws
    /// ZolSerializationError when the record is not of this serializer's type.
    nlohmann::ordered_json write(const ZolPropertiesBase& record) const;

    /// Reads a JSON object: members in any order, undeclared members ignored, absent or null
    /// optional members taken as absent. Throws ZolMissingFieldError naming every missing
    /// required member, ZolSerializationError for anything else that does not fit.
    /// The reader of the record type is looked up by type rather than held here, so that a
    /// library that never reads records carries no reader.
    std::shared_ptr<const ZolPropertiesBase> read(const nlohmann::ordered_json& element) const;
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
