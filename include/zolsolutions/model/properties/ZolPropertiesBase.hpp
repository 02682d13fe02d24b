#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "zolsolutions/ZolExport.hpp"
#include "zolsolutions/model/properties/ZolNotInitializedError.hpp"
#include "zolsolutions/serialization/ZolSerializer.hpp"

namespace zolsolutions {

/// Text pairs in the order the host gave them; that order is kept on the wire.
using ZolRequestParams = std::vector<std::pair<std::string, std::string>>;

// The closed family of property records, in the order in which the JSON configuration registers
// them for polymorphic writing. ZolDefaultProperties has no members and identity semantics; the
// other nine are value records whose members each one's header lists. The second column is the
// stem of a value record's host-facing initialisers and copy ("initWith" or "doCopy" followed by
// it), which the C interface checks against those members.
#define ZOL_VALUE_RECORDS(RECORD)                                                        \
    RECORD(ZolPermissionProperties, Permissions)                                         \
    RECORD(ZolAppIdentifiedProperties, AppName_appVersion)                               \
    RECORD(ZolDeviceIdentifiedProperties, DeviceId)                                      \
    RECORD(ZolDeviceDataProperties, DeviceData)                                          \
    RECORD(ZolSDKResultProperties, Result)                                               \
    RECORD(ZolSDKConfigurationProperties, Configuration)                                 \
    RECORD(ZolAPIResponseProperties, ApiEndpoint_responseCode_responseTime_responseData) \
    RECORD(ZolErrorProperties, ErrorCode_errorMessage)                                   \
    RECORD(ZolMemoryInfoProperties, MemoryUsedInMB_freeMemoryInMB)
#define ZOL_PROPERTIES_RECORDS(RECORD) \
    RECORD(ZolDefaultProperties, )     \
    ZOL_VALUE_RECORDS(RECORD)

#define ZOL_PROPERTIES_RECORD_DECLARATION(Record, stem) class Record;
ZOL_PROPERTIES_RECORDS(ZOL_PROPERTIES_RECORD_DECLARATION)
#undef ZOL_PROPERTIES_RECORD_DECLARATION

/// The property record an analytics event carries: one of exactly ten final types.
///
/// A record stores what it was built with and nothing else. `platform`, `clientId` and
/// `personId` are read from the newest tracker's identity at each call, `timestamp` from the
/// clock; they throw ZolNotInitializedError while no tracker has been constructed. Records are
/// immutable and may be shared between threads.
///
/// The family is closed: every constructor of this base is private and only the ten records are
/// friends, so a type outside the library cannot be built on it.
class ZOLSOLUTIONS_API ZolPropertiesBase {
  public:
    virtual ~ZolPropertiesBase() = default;
    ZolPropertiesBase& operator=(const ZolPropertiesBase&) = delete;

    /// \return The newest tracker's platform, as its wire name ("native_ios").
    std::string platform() const;
    /// \return The newest tracker's client id.
    std::string clientId() const;
    /// \return The newest tracker's person id.
    std::string personId() const;
    /// \return The current time, "2024-05-06T07:08:09.010Z" (no fraction on a whole second).
    std::string timestamp() const;

    /// \return The request's parameters in the host's order; nullopt when absent.
    const std::optional<ZolRequestParams>& requestParams() const noexcept { return requestParams_; }
    /// \return The request's body; nullopt when absent, which differs from empty.
    const std::optional<std::string>& requestBody() const noexcept { return requestBody_; }

    /// \return The object sent as an event's "properties": platform, clientId, personId and
    /// timestamp (read once, together, now), then the record's own members in order; absent
    /// optional members are left out.
    nlohmann::ordered_json toJsonElement() const;

    /// \return The closed family's serializer, "model.properties.ZolPropertiesBase": any of the
    /// ten records as {"type": its serial name, its own members...} (ZolSerializer).
    static const ZolSerializer& serializer();

    /// \return "model.properties.ZolErrorProperties" and the like.
    virtual std::string_view serialName() const noexcept = 0;
    /// \return The printed form: "ZolErrorProperties(errorCode=E42, ..., requestBody=null)" for a
    /// value record; ZolDefaultProperties prints its serial name and address.
    virtual std::string toString() const = 0;
    /// \param other Another record.
    /// \return Value records: same type and equal stored members. ZolDefaultProperties: the
    /// same object.
    virtual bool equals(const ZolPropertiesBase& other) const = 0;
    /// \return A hash consistent with equals(), 32 bits.
    virtual std::int32_t hashCode() const = 0;

    /// \return `a.equals(b)`.
    friend bool operator==(const ZolPropertiesBase& a, const ZolPropertiesBase& b) {
        return a.equals(b);
    }
    /// Writes `record.toString()` to `out`.
    /// \return `out`.
    friend std::ostream& operator<<(std::ostream& out, const ZolPropertiesBase& record) {
        return out << record.toString();
    }

  private:
#define ZOL_PROPERTIES_RECORD_FRIEND(Record, stem) friend class Record;
    ZOL_PROPERTIES_RECORDS(ZOL_PROPERTIES_RECORD_FRIEND)
#undef ZOL_PROPERTIES_RECORD_FRIEND

    // A key given twice in requestParams keeps its first position and its last value, as
    // putting the pairs into an insertion-ordered map would.
    ZolPropertiesBase(std::optional<ZolRequestParams> requestParams,
                      std::optional<std::string> requestBody);
    ZolPropertiesBase(const ZolPropertiesBase&) = default;
    ZolPropertiesBase(ZolPropertiesBase&&) = default;

    // Helpers the value records share: the optional members close every printed form, join
    // every equality and end every hash.
    bool sameOptionalMembers(const ZolPropertiesBase& other) const;
    std::int32_t hashWithOptionalMembers(std::int32_t ownMembersHash) const;
    std::string printedOptionalMembers() const;

    std::optional<ZolRequestParams> requestParams_;
    std::optional<std::string> requestBody_;
};

}  // namespace zolsolutions
