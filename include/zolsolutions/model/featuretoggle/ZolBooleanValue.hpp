#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// The typed value of a toggle document's "enabled" field: {"booleanValue":true}.
class ZOLSOLUTIONS_API ZolBooleanValue {
  public:
    /// \param booleanValue Whether the switch is on.
    explicit constexpr ZolBooleanValue(bool booleanValue) noexcept : booleanValue_(booleanValue) {}

    /// \return Whether the switch is on.
    constexpr bool booleanValue() const noexcept { return booleanValue_; }

    /// \param booleanValue The new value's flag.
    /// \return A new value holding `booleanValue`.
    constexpr ZolBooleanValue copy(bool booleanValue) const noexcept {
        return ZolBooleanValue(booleanValue);
    }

    /// \return True for equal flags.
    bool operator==(const ZolBooleanValue&) const = default;

    /// \return 1231 for true, 1237 for false: the boolean hash every record's hash is built from.
    constexpr std::int32_t hashCode() const noexcept { return booleanValue_ ? 1231 : 1237; }

    /// \return "ZolBooleanValue(booleanValue=true)".
    std::string toString() const;

    /// \return The smallest form: {"booleanValue":true}.
    std::string toJson() const;

  private:
    bool booleanValue_;
};

/// Writes `value.toString()` to `out`.
/// \param out The stream written to.
/// \param value The value to print.
/// \return `out`.
ZOLSOLUTIONS_API std::ostream& operator<<(std::ostream& out, const ZolBooleanValue& value);

}  // namespace zolsolutions
