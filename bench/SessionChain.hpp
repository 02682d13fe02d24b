#pragma once
// The tracker's share of the cost, taken apart: the same requests posted through the library's
// URL session alone, with no tracker, coroutine, lock, endpoint or HTTP client above it.

#include <cstddef>
#include <functional>
#include <string>

namespace zolbench {

/// Posts to `url` `count` times through the shared URL session with the tracker's method and
/// headers, one request after another: each is built and started from the completion handler of
/// the one before, on the session's thread, as the tracker starts its next event. The request is
/// built afresh each time, with the body `makeBody()` gives (called on the session's thread), as
/// the tracker builds one per event. Blocks until the last completes; throws std::runtime_error
/// when one fails or the chain does not end within kBatchTimeout.
void postThroughSession(const std::string& url, const std::string& authorization,
                        std::function<std::string()> makeBody, std::size_t count);

}  // namespace zolbench
