#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "zolsolutions/ZolExport.hpp"
#include "zolsolutions/model/featuretoggle/ZolBooleanValue.hpp"

namespace zolsolutions {

/// The "fields" object of a toggle document; only "enabled" is read.
class ZOLSOLUTIONS_API ZolFeatureToggleFields {
  public:
    /// \param enabled The switch's value.
    explicit constexpr ZolFeatureToggleFields(ZolBooleanValue enabled) noexcept
        : enabled_(enabled) {}

    /// \return The switch's value.
    constexpr const ZolBooleanValue& enabled() const noexcept { return enabled_; }

    /// \param enabled The new object's switch value.
    /// \return New fields holding `enabled`.
    constexpr ZolFeatureToggleFields copy(ZolBooleanValue enabled) const noexcept {
        return ZolFeatureToggleFields(enabled);
    }

    /// \return True for equal "enabled" values.
    bool operator==(const ZolFeatureToggleFields&) const = default;

    /// \return The hash of `enabled()`.
    constexpr std::int32_t hashCode() const noexcept { return enabled_.hashCode(); }

    /// \return "ZolFeatureToggleFields(enabled=ZolBooleanValue(booleanValue=true))".
    std::string toString() const;

    /// \return The smallest form: {"enabled":{"booleanValue":true}}.
    std::string toJson() const;

  private:
    ZolBooleanValue enabled_;
};

/// Writes `fields.toString()` to `out`.
/// \param out The stream written to.
/// \param fields The fields to print.
/// \return `out`.
ZOLSOLUTIONS_API std::ostream& operator<<(std::ostream& out, const ZolFeatureToggleFields& fields);

}  // namespace zolsolutions
