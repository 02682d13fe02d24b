/*
 * Turns a property record into JSON, either as a tree or as text. A serializer built with one
 * record serializer writes just that record type's members. One built without it (the closed
 * family) finds the matching record serializer and writes a "type" discriminator first.
 * encodeToString sizes the text buffer before writing.
 */
#include "zolsolutions/serialization/ZolSerializer.hpp"

#include <string>

#include "serialization/ZolClosedFamilySerializer.hpp"
#include "serialization/ZolJson.hpp"
#include "serialization/ZolJsonWriter.hpp"
#include "serialization/ZolRecordSerializer.hpp"

namespace zolsolutions {

namespace {

using detail::ZolRecordSerializer;

// The literal "type" written below must stay the discriminator's name.
static_assert(detail::ZolJson::kClassDiscriminator == "type",
              "encodeToString writes the discriminator under its name");

}  // namespace

std::string_view ZolSerializer::serialName() const noexcept {
    return record_ ? record_->serialName : detail::kPropertiesFamilySerialName;
}

std::vector<std::string_view> ZolSerializer::memberNames() const {
    if (!record_) {
        // The family object's only fixed member is its discriminator.
        return {detail::ZolJson::kClassDiscriminator};
    }
    return {record_->memberNames.begin(), record_->memberNames.end()};
}

nlohmann::ordered_json ZolSerializer::encodeToJsonElement(const ZolPropertiesBase& record) const {
    return record_ ? record_->write(record) : detail::writeClosedFamily(record);
}

std::string ZolSerializer::encodeToString(const ZolPropertiesBase& record) const {
    const ZolRecordSerializer& serializer =
        record_ ? *record_ : detail::closedFamilySerializerFor(record);
    serializer.requireHandles(record);
    // Room for `"type":"<name>",`: two quotes each around name and value, a colon and a comma make
    // 6. With serial name "abc" that is 4 + 3 + 6 = 13 bytes; the 2 below are the braces.
    const std::size_t typeMember =
        record_ ? 0
                : detail::ZolJson::kClassDiscriminator.size() + serializer.serialName.size() + 6;
    detail::ZolJsonWriter out(2 + typeMember + serializer.membersTextSize(record));
    out.beginObject();
    if (!record_) {
        out.member("type", serializer.serialName);
    }
    serializer.writeMembersAsText(record, out);
    out.endObject();
    return std::move(out).text();
}

}  // namespace zolsolutions
