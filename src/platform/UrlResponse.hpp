#pragma once
// What answered a data task. Only an HttpUrlResponse carries a status code; a caller tells the two
// apart with dynamic_cast.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zolsolutions::platform {

/// A response that is not known to be an HTTP response.
class UrlResponse {
  public:
    UrlResponse() = default;
    virtual ~UrlResponse() = default;
    UrlResponse(const UrlResponse&) = default;
    UrlResponse& operator=(const UrlResponse&) = default;
};

class HttpUrlResponse : public UrlResponse {
  public:
    using HeaderFields = std::vector<std::pair<std::string, std::string>>;

    explicit HttpUrlResponse(std::int64_t statusCode, HeaderFields headers = {})
        : statusCode_(statusCode), headers_(std::move(headers)) {}

    std::int64_t statusCode() const noexcept { return statusCode_; }
    /// The answer's header fields as the host transport handed them over; empty over libcurl,
    /// which the library asks for none.
    const HeaderFields& allHeaderFields() const noexcept { return headers_; }

  private:
    std::int64_t statusCode_;
    HeaderFields headers_;
};

}  // namespace zolsolutions::platform
