/*
 * Wraps a completion handler so a transfer observer hears the method, URL and status of each
 * finished request before the handler runs; the observer's exceptions are reported and swallowed,
 * the handler's are not.
 */
#include "platform/ObservedCompletion.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace zolsolutions::platform {

namespace {

long statusOf(const std::shared_ptr<const UrlResponse>& response) {
    // Only an HTTP response carries a status; any other response, or none, gives 0.
    const auto* http = dynamic_cast<const HttpUrlResponse*>(response.get());
    return http != nullptr ? static_cast<long>(http->statusCode()) : 0;
}

void tellObserver(const TransferObserver& observer, const std::string& method,
                  const std::string& url, long status, const SessionInbox& session) noexcept {
    // A diagnostic hook must never cost the request its completion.
    try {
        observer(method, url, status);
    } catch (const std::exception& thrown) {
        try {
            session.reportDiagnostic(std::string("zolsolutions: a transfer observer threw: ") +
                                     thrown.what());
        } catch (...) {
        }
    } catch (...) {
        session.reportDiagnostic("zolsolutions: a transfer observer threw");
    }
}

}  // namespace

DataTaskCompletionHandler observeCompletion(DataTaskCompletionHandler handler,
                                            TransferObserver observer, std::string method,
                                            std::string url,
                                            std::shared_ptr<const SessionInbox> session) {
    // The held session pointer keeps the inbox alive as long as the wrapper, so its diagnostic
    // sink can still be reached.
    return [handler = std::move(handler), observer = std::move(observer),
            method = std::move(method), url = std::move(url), session = std::move(session)](
               std::optional<std::string> data, std::shared_ptr<const UrlResponse> response,
               std::optional<UrlError> error) {
        // A transport error gives status 0 even if a response came with it, so the observer never
        // sees a status from a failed transfer.
        tellObserver(observer, method, url, error ? 0 : statusOf(response), *session);
        if (handler) {
            handler(std::move(data), std::move(response), std::move(error));
        }
    };
}

}  // namespace zolsolutions::platform
