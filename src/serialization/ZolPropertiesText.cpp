/*
 * Renders a property record's object as compact text. The constructor looks up and checks the
 * serializer and takes one reading of the common members. size() and writeTo() then only use what
 * it kept, so both report the same moment.
 */
#include "serialization/ZolPropertiesText.hpp"

#include "serialization/ZolJsonWriter.hpp"

namespace zolsolutions::detail {

namespace {

const ZolRecordSerializer& checkedSerializer(const ZolPropertiesBase& record,
                                             const ZolRecordRegistry& module) {
    // wrapped() is the record's own serializer inside the registry's transformer. requireHandles
    // throws when that serializer cannot write this record.
    const ZolRecordSerializer& serializer = module.serializerFor(record).wrapped();
    serializer.requireHandles(record);
    return serializer;
}

}  // namespace

ZolPropertiesText::ZolPropertiesText(const ZolPropertiesBase& record,
                                     const ZolRecordRegistry& module)
    : record_(record),
      serializer_(checkedSerializer(record, module)),
      common_(ZolCommonMembers::readNow()) {}

std::size_t ZolPropertiesText::size() const {
    // The 2 counts the braces, e.g. common members of 80 bytes and own members of 40 give 122.
    return 2 + common_.textSize() + serializer_.membersTextSize(record_);
}

void ZolPropertiesText::writeTo(ZolJsonWriter& out) const {
    out.beginObject();
    common_.writeTo(out);
    serializer_.writeMembersAsText(record_, out);
    out.endObject();
}

}  // namespace zolsolutions::detail
