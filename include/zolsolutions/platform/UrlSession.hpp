#pragma once
// The knobs of the process-wide URL session through which the library reaches the network: where
// the service hosts are really reached, which certificate authorities are trusted, and an
// in-process interceptor that answers requests without any network at all.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zolsolutions/ZolExport.hpp"

namespace zolsolutions::platform {

/// What an interceptor sees: the request exactly as the library built it.
struct InterceptedRequest {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // in the order they were set
    std::optional<std::string> body;                           // raw bytes; nullopt: no body set
};

/// What an interceptor answers.
struct InterceptedResponse {
    long statusCode = 200;
    std::optional<std::string> body;              // raw bytes; nullopt = "no data"
    std::optional<std::string> errorDescription;  // set: a transport error with this description
    bool httpResponse = true;                     // false: a response that is not an HTTP response
};

/// Answers one intercepted request. Call it once, from any thread, at any later time; later calls
/// are ignored. Dropping every copy without calling it fails the request with a transport error,
/// so that no request waits forever for an interceptor that forgot it.
using InterceptorReply = std::function<void(InterceptedResponse)>;

/// Runs on the session's worker thread for every request while it is configured. It must not
/// block that thread for long: every other request of the session waits meanwhile. Whatever it
/// throws fails that request with a transport error carrying the exception's message.
using RequestInterceptor = std::function<void(InterceptedRequest, InterceptorReply)>;

/// Hears of every finished request of the session: its method, its URL and the HTTP status of
/// the answer, 0 when no HTTP answer came (a transport failure, or a request refused before it
/// started). Headers and body are not passed, so no credential ever reaches it. It runs on the
/// session's worker thread just before the request's completion handler, interceptor answers
/// included, and must return quickly for the same reason an interceptor must. Whatever it throws
/// is reported (as a failure report of the library) and dropped; the request completes as if it
/// were not there.
/// Observing changes nothing that is sent.
using TransferObserver =
    std::function<void(const std::string& method, const std::string& url, long status)>;

struct SessionConfiguration {
    /// "HOST:PORT:CONNECT_HOST:CONNECT_PORT" rules, as curl's --connect-to: a request for HOST:PORT
    /// is connected to CONNECT_HOST:CONNECT_PORT while the Host header and the TLS server name
    /// stay HOST.
    std::vector<std::string> connectTo;
    /// A CA bundle (PEM file) trusted instead of the system's; empty: the system's trust store,
    /// its bundle file or its hashed certificate directory, wherever it is found. Certificates
    /// are always verified: where no trusted authority can be found at all, an HTTPS request
    /// fails with a description that says so.
    std::string caFile;
    /// Set: answers every request in-process; the network is not touched.
    RequestInterceptor interceptor;
    /// Set: told of every request as it finishes (for diagnostics such as a verbose log).
    TransferObserver observer{};
    /// An answer whose body grows past this many bytes is cut off as it arrives, and its task
    /// fails as a transport failure saying the answer was too large; so are headers past the
    /// larger of this and 64 KiB. What a server sends can therefore never cost more memory.
    std::size_t maxResponseBytes = std::size_t{1} << 20;
    /// Every request over the network ends within this time from when its task was resumed,
    /// whatever the server does (a trickle of bytes included): past it, the task fails as a
    /// transport failure saying the request timed out. A request that moves no byte at all
    /// fails earlier, after the session's stall time-out.
    std::chrono::milliseconds requestDeadline{std::chrono::seconds(60)};
};

/// Replaces the shared session's configuration. Meant to be called before the first request, but
/// safe at any time from any thread: a data task takes the configuration current when it is
/// resumed, so tasks resumed earlier finish under the configuration they started with. The proxy
/// variables of the environment (https_proxy, all_proxy, no_proxy, as curl reads them) are read
/// once per configuration, by its first HTTPS request: a change of the environment is taken up
/// by the next configuration. Not from the destructor of a static object: the shared session may
/// be gone by then.
ZOLSOLUTIONS_API void configureSharedSession(SessionConfiguration configuration);

}  // namespace zolsolutions::platform
