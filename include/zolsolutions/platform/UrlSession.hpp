#pragma once
// The knobs of the process-wide URL session through which the library reaches the network: the
// host's own HTTP stack as the transport (what a phone app installs), or, in builds with the
// libcurl backend, where the service hosts are really reached and which certificate authorities
// are trusted.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zolsolutions/ZolExport.hpp"

/// The process-wide URL session: the host's own HTTP stack as transport, routing, trust, limits.
namespace zolsolutions::platform {

/// One request handed to the host transport, exactly as the library built it. The strings are
/// the request's own bytes: the URL as text, header names and values as set, the body as raw
/// bytes (a JSON text in UTF-8 for every request the library makes).
struct HostRequest {
    /// Names the request in a cancel notice; unique within the process.
    std::uint64_t id = 0;
    std::string method;                                        ///< "GET", "POST"
    std::string url;                                           ///< The whole URL, as text.
    std::vector<std::pair<std::string, std::string>> headers;  ///< In the order they were set.
    std::optional<std::string> body;                           ///< Raw bytes; nullopt: no body set.
    /// How long the library still waits for the answer: the request's deadline
    /// (`SessionConfiguration::requestDeadline` from when its task was resumed) minus the time
    /// already spent. The host's own time-outs may be shorter, never need be longer.
    std::chrono::milliseconds timeLeft{0};
};

/// What the host transport answers: an HTTP answer (status, body, optionally headers), or a
/// transport failure when `errorDescription` is set.
struct HostResponse {
    long statusCode = 200;                        ///< The HTTP status.
    std::optional<std::string> body;              ///< Raw bytes; nullopt: "no data".
    std::optional<std::string> errorDescription;  ///< Set: a transport error with this text.
    bool httpResponse = true;  ///< False: a response that is not an HTTP response.
    /// The answer's header fields, when the host's stack hands them over; informational.
    std::vector<std::pair<std::string, std::string>> headers{};
};

/// Answers one request handed to the host transport. Call it once, from any thread, at any later
/// time (on the session's own thread too, before the transport function returns); later calls
/// are ignored, and so is an answer after the library gave up on the request. Dropping every
/// copy without calling it fails the request with a transport error, so that no request waits
/// for a host that forgot it. The library holds what it needs of the answer's strings: they are
/// moved in.
using HostReply = std::function<void(HostResponse)>;

/// The host's own HTTP stack, carrying every request of the session instead of the library's
/// network backend (libcurl, where the library was built with it). It is called on the
/// session's worker thread, once per request, and must hand the request over and return at once:
/// every other request of the session waits meanwhile. It answers later through `reply`.
/// Whatever it throws fails that request with a transport error carrying the exception's
/// message.
///
/// Redirects, TLS (certificate verification, pinning), proxies, cookies and connection reuse are
/// the host stack's business: the session hands over the request as it would go on the wire and
/// takes back what the host reports. What the session still guarantees, whoever carries the
/// bytes: every request completes exactly once; one the host does not answer within
/// `requestDeadline` fails as timed out; an answer body over `maxResponseBytes` (or headers over
/// the larger of that and 64 KiB) fails as too large.
using HostTransport = std::function<void(HostRequest request, HostReply reply)>;

/// Told when the library gives up on a request the host transport still carries: its deadline
/// passed, or the session stops (process exit). The host may cancel its own request then; an
/// answer that still comes is accepted and ignored. Runs on the session's worker thread and must
/// return quickly. Whatever it throws is reported and dropped.
using HostCancel = std::function<void(std::uint64_t requestId)>;

/// Hears of every finished request of the session: its method, its URL and the HTTP status of
/// the answer, 0 when no HTTP answer came (a transport failure, or a request refused before it
/// started). Headers and body are not passed, so no credential ever reaches it. It runs on the
/// session's worker thread just before the request's completion handler, host transport answers
/// included, and must return quickly for the same reason a host transport must. Whatever it throws
/// is reported (as a failure report of the library) and dropped; the request completes as if it
/// were not there.
/// Observing changes nothing that is sent.
using TransferObserver =
    std::function<void(const std::string& method, const std::string& url, long status)>;

/// What the shared session works with. Each request takes the configuration current when its task
/// is resumed.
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
    /// Set: the host's HTTP stack carries every request; the library's network backend is not
    /// touched. Unset in a build without a network backend: every request fails at once, saying
    /// that no transport is configured.
    HostTransport hostTransport{};
    /// Optional: hears of requests of `hostTransport` that the library gave up on.
    HostCancel hostCancel{};
    /// Set: told of every request as it finishes (for diagnostics such as a verbose log).
    TransferObserver observer{};
    /// An answer whose body grows past this many bytes is cut off as it arrives, and its task
    /// fails as a transport failure saying the answer was too large; so are headers past the
    /// larger of this and 64 KiB. What a server sends can therefore never cost more memory.
    std::size_t maxResponseBytes = std::size_t{1} << 20;
    /// Every request ends within this time from when its task was resumed, whatever the server or
    /// the host transport does (a trickle of bytes included): past it, the task fails as a
    /// transport failure saying the request timed out. Over libcurl, a request that moves no byte
    /// at all fails earlier, after the session's stall time-out.
    std::chrono::milliseconds requestDeadline{std::chrono::seconds(60)};
};

/// Replaces the shared session's configuration. Meant to be called before the first request, but
/// safe at any time from any thread: a data task takes the configuration current when it is
/// resumed, so tasks resumed earlier finish under the configuration they started with. The proxy
/// variables of the environment (https_proxy, all_proxy, no_proxy, as curl reads them) are read
/// once per configuration, by its first HTTPS request: a change of the environment is taken up
/// by the next configuration. Not from the destructor of a static object: the shared session may
/// be gone by then.
/// \param configuration The whole new configuration; what it leaves unset is unset.
ZOLSOLUTIONS_API void configureSharedSession(SessionConfiguration configuration);

/// Changes the shared session's configuration in place: `change` is handed the current one and
/// what it leaves alone stays (a host transport survives setting a CA file, and the other way
/// round). Concurrent updates do not lose each other's changes. `change` runs under the
/// session's lock: it must only edit the configuration. If it throws, nothing changes and the
/// exception propagates.
/// \param change Edits the configuration in place.
ZOLSOLUTIONS_API void updateSharedSession(
    const std::function<void(SessionConfiguration& configuration)>& change);

}  // namespace zolsolutions::platform
