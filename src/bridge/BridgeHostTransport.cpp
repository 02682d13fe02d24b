// The host transport for hosts that bind the C interface: a request handle with accessors, and
// answers that the C side may get wrong without bringing anything down.
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bridge/BridgeCall.hpp"
#include "zolsolutions/platform/UrlSession.hpp"
#include "zolsolutions/zolsolutions.h"

using zolsolutions::platform::HostReply;
using zolsolutions::platform::HostRequest;
using zolsolutions::platform::HostResponse;

// The handle lent to the C host. It holds the request that the accessors read, the reply to call
// once, and the headers that addResponseHeader gathers until complete moves them into the
// response.
struct ZolSolutionsHostRequest {
    HostRequest request;
    HostReply reply;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
};

namespace {

using zolsolutions::detail::BridgeArgumentError;
using zolsolutions::detail::bridgeCall;

// The bounds are inclusive. A status of 100 or 999 passes, while 99 or 1000 answers the request
// with a failure and is reported as an argument error.
constexpr int kLeastStatus = 100;
constexpr int kGreatestStatus = 999;

/// The handles the host holds. A C host may answer a handle twice or pass one it already
/// released; looking it up here first turns that into an error instead of a use after free.
class LiveHostRequests {
  public:
    static LiveHostRequests& instance() {
        // Never destroyed: a host thread may answer while static destructors run at exit.
        static auto* live = new LiveHostRequests();
        return *live;
    }

    // The raw pointer is registered before ownership is released. From then on, membership in the
    // set is the only record that the handle is owned, and the returned pointer is the one lent to
    // the host.
    ZolSolutionsHostRequest* add(std::unique_ptr<ZolSolutionsHostRequest> request) {
        std::lock_guard lock(mutex_);
        live_.insert(request.get());
        return request.release();
    }

    /// The handle, now owned by the caller, or null when it is not (or no longer) live.
    std::unique_ptr<ZolSolutionsHostRequest> take(ZolSolutionsHostRequest* request) {
        std::lock_guard lock(mutex_);
        // erase returns 1 only for the first caller. If complete, fail and release race on one
        // handle, exactly one of them gets ownership and the others get null.
        return live_.erase(request) == 1 ? std::unique_ptr<ZolSolutionsHostRequest>(request)
                                         : nullptr;
    }

    /// Runs `use` on a live handle under the lock; false when it is not live.
    template <typename Use>
    bool with(ZolSolutionsHostRequest* request, Use&& use) {
        std::lock_guard lock(mutex_);
        if (live_.count(request) == 0) {
            return false;
        }
        // use runs while the mutex is held. It must not call add, take or with, because std::mutex
        // is not recursive.
        use(*request);
        return true;
    }

  private:
    // The constructor is private, so instance() is the only way to reach the registry.
    LiveHostRequests() = default;
    std::mutex mutex_;
    std::unordered_set<ZolSolutionsHostRequest*> live_;
};

/// One installed C transport. Replacing it withdraws it: neither function is called again, so
/// that a host may tear down what `context` points at.
struct CTransport {
    ZolSolutionsHostSendFunction send;
    ZolSolutionsHostCancelFunction cancel;
    void* context;
    // setHostTransport sets this when another transport replaces this one or when the transport is
    // removed. carry and the cancel closure read it before calling into the host.
    std::atomic<bool> withdrawn{false};
};

// Which C transport is installed, to withdraw it when another replaces it. Guarded by the
// session's own update, which runs the change under its lock.
std::shared_ptr<CTransport>& installedTransport() {
    // This is leaked for the same reason as the registry, so closures that run at exit still find
    // it.
    static auto* installed = new std::shared_ptr<CTransport>();
    return *installed;
}

[[noreturn]] void throwUnknownHandle() {
    throw BridgeArgumentError(
        "request is not a live host request (NULL, or already answered or released)");
}

std::unique_ptr<ZolSolutionsHostRequest> takeLive(ZolSolutionsHostRequest* request) {
    // A null pointer is rejected before the registry is consulted, so null never reaches the set
    // lookup.
    auto taken = request != nullptr ? LiveHostRequests::instance().take(request) : nullptr;
    if (!taken) {
        throwUnknownHandle();
    }
    return taken;
}

// Only errorDescription is set, and every other field keeps HostResponse's default.
HostResponse failure(std::string description) {
    HostResponse response;
    response.errorDescription = std::move(description);
    return response;
}

void carry(const std::shared_ptr<CTransport>& transport, HostRequest request, HostReply reply) {
    // A request that arrives through a withdrawn transport's closure is answered here at once. The
    // host's send is never called for it.
    if (transport->withdrawn.load()) {
        reply(failure("The host transport this request was started with has been removed"));
        return;
    }
    auto handle = std::make_unique<ZolSolutionsHostRequest>();
    handle->request = std::move(request);
    handle->reply = std::move(reply);
    // From here until complete, fail or release takes the handle, the registry owns it.
    ZolSolutionsHostRequest* lent = LiveHostRequests::instance().add(std::move(handle));
    const zolsolutions::detail::LastErrorKeeper keeper;
    // The registry lock is no longer held here, so send may answer synchronously by calling
    // complete or fail from inside the call.
    transport->send(transport->context, lent);
}

}  // namespace

extern "C" {

bool ZolSolutions_setHostTransport(ZolSolutionsHostSendFunction send,
                                   ZolSolutionsHostCancelFunction cancel, void* context) {
    return bridgeCall(__func__, false, [&] {
        std::shared_ptr<CTransport> transport;
        // A null send uninstalls the transport. Both hooks are cleared and the previous transport
        // is withdrawn below.
        if (send != nullptr) {
            transport = std::make_shared<CTransport>();
            transport->send = send;
            transport->cancel = cancel;
            transport->context = context;
        }
        zolsolutions::platform::updateSharedSession([&](auto& configuration) {
            if (transport) {
                // Each closure holds the shared_ptr, so the CTransport lives as long as any copy
                // of the closure does, even after it is replaced.
                configuration.hostTransport = [transport](HostRequest request, HostReply reply) {
                    carry(transport, std::move(request), std::move(reply));
                };
                // cancel may be NULL. In that case hostCancel is still installed but does nothing.
                configuration.hostCancel = [transport](std::uint64_t id) {
                    if (transport->cancel != nullptr && !transport->withdrawn.load()) {
                        const zolsolutions::detail::LastErrorKeeper keeper;
                        transport->cancel(transport->context, id);
                    }
                };
            } else {
                configuration.hostTransport = {};
                configuration.hostCancel = {};
            }
            auto& installed = installedTransport();
            // The previous transport is withdrawn before it is replaced. Closures still held by
            // requests in flight then stop calling the old send and cancel.
            if (installed) {
                installed->withdrawn.store(true);
            }
            installed = transport;
        });
        return true;
    });
}

uint64_t ZolSolutionsHostRequest_id(const ZolSolutionsHostRequest* request) {
    // These accessors neither take the registry lock nor check liveness. Each returns 0 or NULL
    // for a null handle, and the returned pointers point into the handle until it is taken.
    return request != nullptr ? request->request.id : 0;
}

const char* ZolSolutionsHostRequest_method(const ZolSolutionsHostRequest* request) {
    return request != nullptr ? request->request.method.c_str() : nullptr;
}

const char* ZolSolutionsHostRequest_url(const ZolSolutionsHostRequest* request) {
    return request != nullptr ? request->request.url.c_str() : nullptr;
}

size_t ZolSolutionsHostRequest_headerCount(const ZolSolutionsHostRequest* request) {
    return request != nullptr ? request->request.headers.size() : 0;
}

const char* ZolSolutionsHostRequest_headerName(const ZolSolutionsHostRequest* request,
                                               size_t index) {
    // Indices run from 0 to count minus 1. With two headers, index 2 returns NULL.
    if (request == nullptr || index >= request->request.headers.size()) {
        return nullptr;
    }
    return request->request.headers[index].first.c_str();
}

const char* ZolSolutionsHostRequest_headerValue(const ZolSolutionsHostRequest* request,
                                                size_t index) {
    if (request == nullptr || index >= request->request.headers.size()) {
        return nullptr;
    }
    return request->request.headers[index].second.c_str();
}

const uint8_t* ZolSolutionsHostRequest_body(const ZolSolutionsHostRequest* request,
                                            size_t* length) {
    // An absent body gives NULL and length 0. A present empty body gives a non-null pointer with
    // length 0, so the two cases can be told apart.
    const bool hasBody = request != nullptr && request->request.body.has_value();
    if (length != nullptr) {
        *length = hasBody ? request->request.body->size() : 0;
    }
    return hasBody ? reinterpret_cast<const uint8_t*>(request->request.body->data()) : nullptr;
}

int64_t ZolSolutionsHostRequest_timeLeft(const ZolSolutionsHostRequest* request) {
    return request != nullptr ? static_cast<int64_t>(request->request.timeLeft.count()) : 0;
}

bool ZolSolutionsHostRequest_addResponseHeader(ZolSolutionsHostRequest* request, const char* name,
                                               const char* value) {
    return bridgeCall(__func__, false, [&] {
        if (name == nullptr) {
            zolsolutions::detail::throwNullArgument("name");
        }
        if (value == nullptr) {
            zolsolutions::detail::throwNullArgument("value");
        }
        // Headers can be added only while the handle is live. A null pointer short-circuits to the
        // unknown-handle error.
        const bool live =
            request != nullptr && LiveHostRequests::instance().with(request, [&](auto& handle) {
                handle.responseHeaders.emplace_back(name, value);
            });
        if (!live) {
            throwUnknownHandle();
        }
        return true;
    });
}

bool ZolSolutionsHostRequest_complete(ZolSolutionsHostRequest* request, int status,
                                      const uint8_t* body, size_t length) {
    return bridgeCall(__func__, false, [&] {
        // The handle is taken before any check. Even a rejected status or body frees it and
        // answers the request with a failure, so the host must not answer again.
        const auto handle = takeLive(request);
        if (status < kLeastStatus || status > kGreatestStatus) {
            const std::string problem = "The host transport answered with the status " +
                                        std::to_string(status) + ", which is no HTTP status";
            handle->reply(failure(problem));
            throw BridgeArgumentError(problem);
        }
        // A NULL body with length 0 is accepted as an empty body, which the string built below
        // makes from 0 bytes.
        if (body == nullptr && length != 0) {
            const std::string problem =
                "The host transport answered with no body bytes but a "
                "length of " +
                std::to_string(length);
            handle->reply(failure(problem));
            throw BridgeArgumentError(problem);
        }
        HostResponse response;
        response.statusCode = status;
        response.body = std::string(reinterpret_cast<const char*>(body), body ? length : 0);
        // Headers added earlier travel with the response. On the rejected paths above they are
        // dropped along with the handle.
        response.headers = std::move(handle->responseHeaders);
        handle->reply(std::move(response));
        return true;
    });
}

bool ZolSolutionsHostRequest_fail(ZolSolutionsHostRequest* request, const char* description) {
    return bridgeCall(__func__, false, [&] {
        const auto handle = takeLive(request);
        // A NULL or empty description falls back to the generic text, so the failure always
        // carries a message.
        handle->reply(failure(description != nullptr && *description != '\0'
                                  ? std::string(description)
                                  : std::string("The host transport failed")));
        return true;
    });
}

// Unlike complete and fail, release ignores a NULL, unknown or already-answered handle. The taken
// handle is destroyed at the end of the statement.
void ZolSolutionsHostRequest_release(ZolSolutionsHostRequest* request) {
    bridgeCall(__func__, [&] {
        if (request != nullptr) {
            // Dropping the reply unanswered fails the request, saying so.
            LiveHostRequests::instance().take(request);
        }
    });
}

}  // extern "C"
