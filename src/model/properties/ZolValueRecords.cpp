// The nine value records, defined from their member tables: constructor, copy, printed form,
// equality and hash.
#include <utility>

#include "serialization/ZolSerializerAccess.hpp"
#include "util/ZolHash.hpp"
#include "util/ZolPrintedForm.hpp"
#include "zolsolutions/model/properties/ZolPropertiesRecords.hpp"

namespace zolsolutions {

namespace {

// Text members print bare, without quotes. They are returned by reference because nothing has to
// be built.
const std::string& printedMember(const std::string& text) {
    return text;
}

// These overloads let one printing macro serve both member kinds, chosen by the member's type
// rather than the kind argument.
std::string printedMember(const std::vector<std::string>& list) {
    return detail::printedList(list);
}

// Picked by member type, so the hashing macro needs no switch on the member kind.
std::int32_t memberHash(const std::string& text) {
    return detail::textHash(text);
}

// A list member hashes as a whole through textListHash rather than element by element here.
std::int32_t memberHash(const std::vector<std::string>& list) {
    return detail::textListHash(list);
}

}  // namespace

// clang-format off
#define ZOL_MOVED_MEMBER(Record, kind, name) std::move(name),
// Starts with a comma because the base-class initializer always comes first, e.g. ",
// name_(std::move(name))".
#define ZOL_STORED_MEMBER(Record, kind, name) , name##_(std::move(name))
// The separator starts empty and becomes ", " after the first member, so members a and b give
// "Record(a=..., b=...". printedOptionalMembers then appends the request parameters, the body and
// the closing parenthesis.
#define ZOL_PRINTED_MEMBER(Record, kind, name)                                      \
    printed.append(separator).append(#name "=").append(printedMember(name##_));     \
    separator = ", ";
// Each member adds one "&&" term after the null check, so comparison stops at the first
// difference. A record of another kind fails at once because dynamic_cast yields null.
#define ZOL_SAME_MEMBER(Record, kind, name) && name##_ == that->name##_
// The first member's hash starts the sum: 31 * 0 + hash.
#define ZOL_HASHED_MEMBER(Record, kind, name) \
    hash = detail::combineHash(hash, memberHash(name##_));

// Expands all five definitions for each record in ZOL_VALUE_RECORDS from that record's member
// list. In both the constructor and copy, the own members come first and the two optional base
// members last. copy builds the new record from its arguments alone, without reading this object's
// members. Printing, equality and hashing each expand the same list, so a member added to the
// table reaches all of them together. The hash folds the own members in order and then hands the
// result to the base, which folds in the parameters (0 when absent) and the body.
#define ZOL_DEFINE_VALUE_RECORD(Record, stem)                                               \
    Record::Record(ZOL_MEMBERS_OF_##Record(ZOL_VALUE_RECORD_PARAMETER, Record)              \
                   std::optional<ZolRequestParams> requestParams,                           \
                   std::optional<std::string> requestBody)                                  \
        : ZolPropertiesBase(std::move(requestParams), std::move(requestBody))               \
          ZOL_MEMBERS_OF_##Record(ZOL_STORED_MEMBER, Record) {}                             \
                                                                                            \
    Record Record::copy(ZOL_MEMBERS_OF_##Record(ZOL_VALUE_RECORD_PARAMETER, Record)         \
                        std::optional<ZolRequestParams> requestParams,                      \
                        std::optional<std::string> requestBody) const {                     \
        return Record(ZOL_MEMBERS_OF_##Record(ZOL_MOVED_MEMBER, Record)                     \
                      std::move(requestParams), std::move(requestBody));                    \
    }                                                                                       \
                                                                                            \
    std::string Record::toString() const {                                                  \
        std::string printed = #Record "(";                                                  \
        const char* separator = "";                                                         \
        ZOL_MEMBERS_OF_##Record(ZOL_PRINTED_MEMBER, Record)                                 \
        return printed + printedOptionalMembers();                                          \
    }                                                                                       \
                                                                                            \
    bool Record::equals(const ZolPropertiesBase& other) const {                             \
        const auto* that = dynamic_cast<const Record*>(&other);                             \
        return that != nullptr ZOL_MEMBERS_OF_##Record(ZOL_SAME_MEMBER, Record)             \
               && sameOptionalMembers(*that);                                               \
    }                                                                                       \
                                                                                            \
    std::int32_t Record::hashCode() const {                                                 \
        std::int32_t hash = 0;                                                              \
        ZOL_MEMBERS_OF_##Record(ZOL_HASHED_MEMBER, Record)                                  \
        return hashWithOptionalMembers(hash);                                               \
    }                                                                                       \
                                                                                            \
    const ZolSerializer& Record::serializer() {                                             \
        return detail::ZolSerializerAccess::of<Record>();                                   \
    }
// clang-format on

ZOL_VALUE_RECORDS(ZOL_DEFINE_VALUE_RECORD)

}  // namespace zolsolutions
