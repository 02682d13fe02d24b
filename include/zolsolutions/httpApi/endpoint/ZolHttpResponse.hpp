#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions {

/// The result of one HTTP request: the status code and the answer's body text. Transport
/// failures arrive as status 500 with a body beginning "Error: "; nothing here judges a code.
class ZOLSOLUTIONS_API ZolHttpResponse {
  public:
    /// \param statusCode The HTTP status, 500 for a transport failure.
    /// \param body The answer's body; nullopt when there was none.
    ZolHttpResponse(std::int32_t statusCode, std::optional<std::string> body);

    /// \return The HTTP status code.
    std::int32_t statusCode() const noexcept { return statusCode_; }
    /// \return The body; absent and empty are different answers and compare unequal.
    const std::optional<std::string>& body() const noexcept { return body_; }

    /// \param statusCode The new response's status code.
    /// \param body The new response's body.
    /// \return A new response holding the given members.
    ZolHttpResponse copy(std::int32_t statusCode, std::optional<std::string> body) const;

    /// \return True for equal status codes and equal bodies.
    bool operator==(const ZolHttpResponse&) const = default;

    /// \return statusCode * 31 + the UTF-16 polynomial hash of the body (0 when absent),
    /// wrapping at 32 bits, so that a response hashes alike on every host.
    std::int32_t hashCode() const;

    /// \return "ZolHttpResponse(statusCode=200, body=...)", the body unquoted, null when absent.
    std::string toString() const;

  private:
    std::int32_t statusCode_;
    std::optional<std::string> body_;
};

/// Writes `response.toString()` to `out`.
/// \param out The stream written to.
/// \param response The response to print.
/// \return `out`.
ZOLSOLUTIONS_API std::ostream& operator<<(std::ostream& out, const ZolHttpResponse& response);

}  // namespace zolsolutions
