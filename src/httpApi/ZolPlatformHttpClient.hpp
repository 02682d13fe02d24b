#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "httpApi/endpoint/ZolEndpoint.hpp"
#include "platform/UrlSessionTypes.hpp"
#include "runtime/Deferred.hpp"
#include "runtime/Task.hpp"
#include "zolsolutions/httpApi/endpoint/ZolHttpResponse.hpp"

namespace zolsolutions {

/// Turns the platform's completion of one data task into a response record. It holds the
/// request's deferred result and nothing else; the session calls it on its worker thread, and it
/// completes the result exactly once, always with a value.
class ZolCompletionHandler {
  public:
    explicit ZolCompletionHandler(std::shared_ptr<runtime::Deferred<ZolHttpResponse>> result);
    void operator()(std::optional<std::string> data,
                    std::shared_ptr<const platform::UrlResponse> response,
                    std::optional<platform::UrlError> error) const;

  private:
    std::shared_ptr<runtime::Deferred<ZolHttpResponse>> result_;
};

/// Performs one request through the platform's shared URL session. Every request builds its
/// request and deferred result afresh; the URL last checked is remembered, since a tracker asks
/// for the same few URLs again and again and checking one means parsing it. Safe to use from
/// several threads at once.
class ZolPlatformHttpClient {
  public:
    /// Waits without blocking a thread. When the answer comes while the operation waits, it
    /// resumes on the session's thread; when the answer was already in by the time the operation
    /// came to wait, it goes on without waiting, on the thread it was running on.
    /// Throws ZolNullReferenceError when baseUrl + path is not a URL (nothing is sent).
    runtime::Task<ZolHttpResponse> request(const ZolEndpoint& endpoint);

  private:
    platform::MutableUrlRequest requestFor(const ZolEndpoint& endpoint);
    platform::Url checkedUrl(std::string_view base, std::string_view path);
    void sendRequest(platform::MutableUrlRequest request,
                     std::shared_ptr<runtime::Deferred<ZolHttpResponse>> result);

    std::mutex lastUrlMutex_;
    std::optional<platform::Url> lastUrl_;
};

}  // namespace zolsolutions
