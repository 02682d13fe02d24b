/*
 * Holds the four fields every envelope shares, and the pieces each kind builds its body, equality,
 * hash and printed form from. Kinds call writeCommonMembers into an object they have opened and
 * size their writer with commonMembersTextSize. They chain their own parts after commonFieldsHash
 * and printedCommonFields.
 */
#include "model/events/ZolEventBase.hpp"

#include <utility>

#include "serialization/ZolJsonWriter.hpp"
#include "util/ZolHash.hpp"

namespace zolsolutions {

namespace {
// Enumerators hash by their names, so a hash does not depend on declaration order.
template <Enumeration E>
std::int32_t enumeratorHash(E value) {
    return detail::textHash(name(value));
}
}  // namespace

ZolEventBase::ZolEventBase(std::string sessionId, std::string personId, ZolEvent event,
                           ZolEventType eventType)
    : sessionId_(std::move(sessionId)),
      personId_(std::move(personId)),
      event_(event),
      eventType_(eventType) {}

void ZolEventBase::writeCommonMembers(const CommonFields& fields, detail::ZolJsonWriter& out) {
    out.member("sessionId", fields.sessionId);
    // The person id goes out under the member name userId.
    out.member("userId", fields.personId);
    out.member("event", eventName(fields.event));
    out.member("eventType", eventTypeName(fields.eventType));
}

std::size_t ZolEventBase::commonMembersTextSize(const CommonFields& fields) {
    // Braces, names, quotation marks, colons and commas of the four members, and room for the
    // longest wire names of an event and its type.
    constexpr std::size_t kPunctuatedNames = 54;
    constexpr std::size_t kWireNames = 64;
    // This is an estimate for the writer's buffer: only the two ids are measured, and the rest is
    // a fixed allowance.
    return kPunctuatedNames + kWireNames + fields.sessionId.size() + fields.personId.size();
}

std::string ZolEventBase::toJson() const {
    // With no members added by a kind, the common estimate alone sizes the buffer.
    detail::ZolJsonWriter out(commonMembersTextSize(commonFields()));
    out.beginObject();
    writeCommonMembers(commonFields(), out);
    out.endObject();
    return std::move(out).text();
}

bool ZolEventBase::sameCommonFields(const ZolEventBase& other) const {
    return sessionId_ == other.sessionId_ && personId_ == other.personId_ &&
           event_ == other.event_ && eventType_ == other.eventType_;
}

std::int32_t ZolEventBase::commonFieldsHash() const {
    std::int32_t hash = detail::textHash(sessionId_);
    hash = detail::combineHash(hash, detail::textHash(personId_));
    // The order is fixed: session, person, event, then type.
    hash = detail::combineHash(hash, enumeratorHash(event_));
    return detail::combineHash(hash, enumeratorHash(eventType_));
}

std::string ZolEventBase::printedCommonFields(std::string_view kind) const {
    // This uses enumerator names, not the wire names the body writes. It leaves the parenthesis
    // open for the kind to add its fields and close it.
    return std::string(kind) + "(sessionId=" + sessionId_ + ", personId=" + personId_ +
           ", event=" + std::string(name(event_)) + ", eventType=" + std::string(name(eventType_));
}

}  // namespace zolsolutions
