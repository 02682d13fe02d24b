/*
 * Sends one endpoint as one request through the platform's shared URL session and turns the
 * session's completion into a response record. request builds the request, hands it and a fresh
 * deferred result to the session, then waits on that result. ZolCompletionHandler completes it
 * when the session calls back. The last parsed URL is shared across calls under lastUrlMutex_.
 */
#include "httpApi/ZolPlatformHttpClient.hpp"

#include <utility>

#include "httpApi/ZolNullReferenceError.hpp"

namespace zolsolutions {

namespace {
constexpr std::int32_t kNoHttpAnswer = 500;
}

ZolCompletionHandler::ZolCompletionHandler(
    std::shared_ptr<runtime::Deferred<ZolHttpResponse>> result)
    : result_(std::move(result)) {}

void ZolCompletionHandler::operator()(std::optional<std::string> data,
                                      std::shared_ptr<const platform::UrlResponse> response,
                                      std::optional<platform::UrlError> error) const {
    if (error) {
        // A transport error has no HTTP status, so the record gets kNoHttpAnswer and the error's
        // description, whatever data came with it.
        result_->complete(
            ZolHttpResponse(kNoHttpAnswer, "Error: " + error->localizedDescription()));
        return;
    }
    std::int32_t status = kNoHttpAnswer;
    // A null or non-HTTP response also leaves the status at kNoHttpAnswer.
    if (auto http = std::dynamic_pointer_cast<const platform::HttpUrlResponse>(response)) {
        status = static_cast<std::int32_t>(http->statusCode());
    }
    std::string body;
    if (data) {
        // No data gives an empty body, and data that fails UTF-8 decoding gives the text null.
        body = platform::utf8Decode(*data).value_or("null");
    }
    result_->complete(ZolHttpResponse(status, std::move(body)));
}

runtime::Task<ZolHttpResponse> ZolPlatformHttpClient::request(const ZolEndpoint& endpoint) {
    auto result = runtime::Deferred<ZolHttpResponse>::create();
    // requestFor runs before sendRequest, so a URL that does not parse throws before anything is
    // sent.
    sendRequest(requestFor(endpoint), result);
    co_return co_await *result;
}

// Built outside the coroutine, whose frame and unwinding then hold none of the request's parts.
platform::MutableUrlRequest ZolPlatformHttpClient::requestFor(const ZolEndpoint& endpoint) {
    platform::MutableUrlRequest request(checkedUrl(endpoint.baseUrl(), endpoint.path()));
    request.setHttpMethod(std::string(name(endpoint.method())));
    request.setValueForHttpHeaderField("application/json", "Content-Type");
    // Without an auth header the field is still set, with an empty value.
    request.setValueForHttpHeaderField(endpoint.authHeader().value_or(""), "Authorization");
    if (endpoint.body()) {
        request.setHttpBody(platform::utf8Encode(*endpoint.body()));
    }
    return request;
}

platform::Url ZolPlatformHttpClient::checkedUrl(std::string_view base, std::string_view path) {
    {
        const std::lock_guard lock(lastUrlMutex_);
        if (lastUrl_) {
            const std::string_view last = lastUrl_->text();
            // Equal length with a matching prefix and suffix means the text is exactly base then
            // path. A 15-byte text that starts with a 10-byte base and ends with a 5-byte path has
            // no bytes left over, so the joined string need not be built.
            if (last.size() == base.size() + path.size() && last.starts_with(base) &&
                last.ends_with(path)) {
                return *lastUrl_;
            }
        }
    }
    std::string text;
    text.reserve(base.size() + path.size());
    text.append(base).append(path);
    auto url = platform::Url::fromString(text);
    if (!url) {
        throw ZolNullReferenceError("not a URL: " + text);
    }
    // Parsing runs without the lock, so when two threads parse at once, the later store stays.
    const std::lock_guard lock(lastUrlMutex_);
    lastUrl_ = url;
    return *url;
}

void ZolPlatformHttpClient::sendRequest(
    platform::MutableUrlRequest request,
    std::shared_ptr<runtime::Deferred<ZolHttpResponse>> result) {
    platform::UrlSession::shared().startTask(std::move(request),
                                             ZolCompletionHandler(std::move(result)));
}

}  // namespace zolsolutions
