#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "zolsolutions/ZolExport.hpp"
#include "zolsolutions/model/featuretoggle/ZolFeatureToggleFields.hpp"

namespace zolsolutions {

/// A feature-toggle document as the document database returns it. Its answer is
/// `fields().enabled().booleanValue()`.
class ZOLSOLUTIONS_API ZolFeatureToggleResponse {
  public:
    /// \param fields The document's "fields" object.
    explicit constexpr ZolFeatureToggleResponse(ZolFeatureToggleFields fields) noexcept
        : fields_(fields) {}

    /// Reads a document text strictly: one JSON document and nothing but white space after it,
    /// members the records do not declare ignored at every level whatever they hold (any depth,
    /// size or number; they are checked and skipped, never built), "fields", "enabled" and
    /// "booleanValue" required; of a member given twice the last counts. Throws
    /// ZolJsonDecodingError otherwise; never answers a default.
    /// \param json The document's text.
    /// \return The document read.
    static ZolFeatureToggleResponse fromJson(std::string_view json);

    /// \return The document's "fields" object.
    constexpr const ZolFeatureToggleFields& fields() const noexcept { return fields_; }

    /// \param fields The new document's "fields" object.
    /// \return A new document holding `fields`.
    constexpr ZolFeatureToggleResponse copy(ZolFeatureToggleFields fields) const noexcept {
        return ZolFeatureToggleResponse(fields);
    }

    /// \return True for equal "fields" objects.
    bool operator==(const ZolFeatureToggleResponse&) const = default;

    /// \return The hash of `fields()`.
    constexpr std::int32_t hashCode() const noexcept { return fields_.hashCode(); }

    /// \return "ZolFeatureToggleResponse(fields=ZolFeatureToggleFields(enabled=...))".
    std::string toString() const;

    /// \return The smallest form: {"fields":{"enabled":{"booleanValue":true}}}.
    std::string toJson() const;

  private:
    ZolFeatureToggleFields fields_;
};

/// Writes `response.toString()` to `out`.
/// \param out The stream written to.
/// \param response The document to print.
/// \return `out`.
ZOLSOLUTIONS_API std::ostream& operator<<(std::ostream& out,
                                          const ZolFeatureToggleResponse& response);

}  // namespace zolsolutions
