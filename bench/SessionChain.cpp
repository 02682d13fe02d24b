/*
 * Posts a chain of requests through the shared session. A shared Chain holds the request's parts
 * and the number of posts left, and postNext starts one request. That request's completion handler
 * reports to the chain's `done` and starts the next. postThroughSession sets the chain up, starts
 * it and waits on a countdown fed by `done`.
 */
#include "SessionChain.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "TrackerBatch.hpp"
#include "platform/DataTask.hpp"
#include "platform/MutableUrlRequest.hpp"
#include "platform/UrlSession.hpp"

namespace zolbench {

namespace {

using namespace zolsolutions;

struct Chain {
    platform::Url url;
    std::string authorization;
    std::function<std::string()> makeBody;
    std::size_t left = 0;
    std::function<void(std::exception_ptr)> done;
};

void postNext(const std::shared_ptr<Chain>& chain) {
    platform::MutableUrlRequest request(chain->url);
    request.setHttpMethod("POST");
    request.setValueForHttpHeaderField("application/json", "Content-Type");
    request.setValueForHttpHeaderField(chain->authorization, "Authorization");
    request.setHttpBody(chain->makeBody());
    // The handler holds the Chain by shared_ptr, which keeps it alive while a request is in
    // flight, even after postThroughSession has returned.
    const auto completed = [chain](std::optional<std::string>,
                                   std::shared_ptr<const platform::UrlResponse> response,
                                   std::optional<platform::UrlError> error) {
        const auto* http = dynamic_cast<const platform::HttpUrlResponse*>(response.get());
        if (error || http == nullptr || http->statusCode() != 200) {
            // The posts not made count as failed too, so that the waiter is not left waiting.
            const auto failure = std::make_exception_ptr(std::runtime_error("a post failed"));
            // With five posts and the third failing, there are two successes, then left is 3 and
            // three failures are reported, so the countdown still sees five completions.
            for (; chain->left > 0; --chain->left) {
                chain->done(failure);
            }
            return;
        }
        chain->done(nullptr);
        // Decrements first: with one post left, left reaches zero and no request follows.
        if (--chain->left > 0) {
            postNext(chain);
        }
    };
    platform::UrlSession::shared().dataTaskWithRequest(std::move(request), completed)->resume();
}

}  // namespace

void postThroughSession(const std::string& url, const std::string& authorization,
                        std::function<std::string()> makeBody, std::size_t count) {
    // With zero posts nothing runs and the URL is not parsed.
    if (count == 0) {
        return;
    }
    auto parsed = platform::Url::fromString(url);
    if (!parsed) {
        throw std::runtime_error("not a URL: " + url);
    }
    const CompletionCountdown countdown(count);
    auto chain =
        std::make_shared<Chain>(Chain{*parsed, authorization, std::move(makeBody), count, {}});
    chain->done = countdown.handler();
    postNext(chain);
    if (!countdown.wait(kBatchTimeout) || countdown.failures() != 0) {
        throw std::runtime_error("the session's posts did not all complete without an error");
    }
}

}  // namespace zolbench
